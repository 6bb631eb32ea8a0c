// A real arena server process for each test, the clients the test makes, and the
// matchmaking road the arena takes (random join, else create).
#pragma once

#include "ServerProcess.h"
#include "TestClient.h"

#include <gtest/gtest.h>

namespace zd::net::test {

class ArenaFixture : public ::testing::Test {
protected:
    explicit ArenaFixture(std::vector<std::string> serverArgs = {}) : server(std::move(serverArgs)) {}

    void SetUp() override { ASSERT_NE(server.port(), 0) << "the server did not start"; }
    void TearDown() override {
        clients.clear();
        if (server.running()) {
            EXPECT_EQ(server.stop(), 0) << "the server should stop cleanly on SIGTERM";
        }
    }

    TestClient& add(const std::string& nickname) {
        clients.push_back(std::make_unique<TestClient>(server.port(), nickname));
        return *clients.back();
    }

    std::vector<TestClient*> all() const {
        std::vector<TestClient*> out;
        for (auto& c : clients) out.push_back(c.get());
        return out;
    }

    bool pump(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        return pumpUntil(all(), done, timeout);
    }

    /// Connects and waits until ready.
    TestClient& ready(const std::string& nickname) {
        TestClient& c = add(nickname);
        EXPECT_TRUE(c.client.connectUsingSettings().ok());
        EXPECT_TRUE(pump([&] { return c.client.isConnectedAndReady(); })) << nickname << " never got ready";
        return c;
    }

    /// The arena's road into a room: join a random one, create one when none is free.
    TestClient& matchmake(const std::string& nickname, const RoomOptions& options = arenaRoom()) {
        TestClient& c = ready(nickname);
        c.client.joinRandomRoom();
        pump([&] { return c.client.inRoom() || c.saw("join-random-failed 32760"); });
        if (!c.client.inRoom()) {
            c.client.createRoom("", options);
            EXPECT_TRUE(pump([&] { return c.client.inRoom(); })) << nickname << " could not create a room";
        }
        return c;
    }

    /// Creates a named room and waits until in it.
    TestClient& host(const std::string& nickname, const std::string& room, const RoomOptions& options = arenaRoom()) {
        TestClient& c = ready(nickname);
        c.client.createRoom(room, options);
        EXPECT_TRUE(pump([&] { return c.client.inRoom(); })) << nickname << " could not create " << room;
        return c;
    }

    TestClient& guest(const std::string& nickname, const std::string& room) {
        TestClient& c = ready(nickname);
        c.client.joinRoom(room);
        EXPECT_TRUE(pump([&] { return c.client.inRoom(); })) << nickname << " could not join " << room;
        return c;
    }

    ServerProcess server;
    std::vector<std::unique_ptr<TestClient>> clients;
};

} // namespace zd::net::test
