// Comings and goings on a real server: inactive players and rejoins, empty rooms,
// clients that vanish, and why a connection ended.
#include "ArenaFixture.h"

#include <algorithm>
#include <csignal>
#include <thread>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace zd::net::test {
namespace {

using ArenaSession = ArenaFixture;
using Clock = std::chrono::steady_clock;

TEST_F(ArenaSession, LeavingAsInactiveKeepsThePlaceForARejoinWithinTheTimeToLive) {
    TestClient& a = host("a", "rejoin", arenaRoom(1500, 1000));
    TestClient& b = guest("b", "rejoin");
    b.client.setPlayerProperties(2, {{"Kills", Value(3)}});
    b.client.instantiate("ResponsibleCard", {}, {});
    ASSERT_TRUE(pump([&] { return a.saw("player-props 2 Kills") && a.client.findView(2001); }));

    b.client.leaveRoom(true);
    ASSERT_TRUE(pump([&] { return a.saw("player-left 2 inactive"); }));
    EXPECT_TRUE(a.client.currentRoom()->player(2)->isInactive);
    EXPECT_EQ(a.client.currentRoom()->playerCount(), 1);
    EXPECT_NE(a.client.findView(2001), nullptr) << "an inactive player's objects stay";

    b.client.joinRoom("rejoin");
    ASSERT_TRUE(pump([&] { return b.client.inRoom() && a.saw("player-entered 2"); }));
    EXPECT_EQ(b.client.localActorNumber(), 2) << "same actor number";
    EXPECT_EQ(b.client.localPlayer()->property("Kills")->getOr(0), 3) << "same properties";
    ASSERT_NE(b.client.findView(2001), nullptr);
    EXPECT_TRUE(b.client.findView(2001)->isMine()) << "its own object is replayed to it and is its own again";
    EXPECT_EQ(b.client.instantiate("Next", {}, {})->viewId(), 2002) << "numbering goes on after the replayed ones";

    // Once the time to live is over the place, the properties and the objects are gone.
    b.client.leaveRoom(true);
    auto left = Clock::now();
    ASSERT_TRUE(pump([&] { return a.client.currentRoom()->player(2) == nullptr; }));
    EXPECT_GE(Clock::now() - left, std::chrono::milliseconds(1200));
    EXPECT_TRUE(a.saw("destroyed 2001"));
    b.clearEvents();
    b.client.joinRoom("rejoin");
    ASSERT_TRUE(pump([&] { return b.client.inRoom(); }));
    EXPECT_EQ(b.client.localActorNumber(), 3) << "a late return is a new player";
    EXPECT_EQ(b.client.localPlayer()->property("Kills"), nullptr);
}

TEST_F(ArenaSession, AReconnectedPlayerTakesItsPlaceBackFromItsDeadConnection) {
    TestClient& a = host("a", "again", arenaRoom(1500, 1000));
    TestClient& old = guest("b", "again");
    old.client.setPlayerProperties(2, {{"Kills", Value(4)}});
    ASSERT_TRUE(pump([&] { return a.saw("player-props 2 Kills"); }));

    // The player's device came back on a new connection before the server noticed the old one died;
    // the secret token the server gave it for the room is what proves it is the same player.
    TestClient& fresh = add("b");
    ASSERT_FALSE(old.client.rejoinToken("again").empty());
    fresh.client.setRejoinToken("again", old.client.rejoinToken("again"));
    ASSERT_TRUE(fresh.client.connectUsingSettings().ok());
    ASSERT_TRUE(pump([&] { return fresh.client.isConnectedAndReady(); }));
    fresh.client.joinRoom("again");
    ASSERT_TRUE(pump([&] { return fresh.client.inRoom() && old.lastCause == DisconnectCause::Kicked; }));
    EXPECT_EQ(fresh.client.localActorNumber(), 2);
    EXPECT_EQ(fresh.client.localPlayer()->property("Kills")->getOr(0), 4);
    ASSERT_TRUE(pump([&] { return a.saw("player-entered 2"); }));
    EXPECT_TRUE(a.saw("player-left 2 inactive"));
    EXPECT_EQ(a.client.currentRoom()->playerCount(), 2);
}

TEST_F(ArenaSession, AnEmptyRoomIsKeptForItsTimeToLiveThenRemoved) {
    TestClient& a = host("a", "brief", arenaRoom(0, 800));
    a.client.leaveRoom(false);
    TestClient& b = guest("b", "brief");
    EXPECT_EQ(b.client.localActorNumber(), 2) << "the empty room was still there";
    b.client.leaveRoom(false);
    auto emptied = Clock::now();
    ASSERT_TRUE(server.waitForLine("room brief removed", std::chrono::seconds(5)));
    EXPECT_GE(Clock::now() - emptied, std::chrono::milliseconds(700));
    b.client.joinRoom("brief");
    EXPECT_TRUE(pump([&] { return b.saw("join-room-failed 32758"); }));
    EXPECT_TRUE(server.waitForLine("room brief is empty"));
}

TEST_F(ArenaSession, AClientKilledWithoutAGoodbyeTimesOutOnTheOthers) {
    TestClient& a = host("a", "vanish", arenaRoom(1500, 5000));
    std::string port = std::to_string(server.port());
    std::vector<std::string> args = {ZD_NET_TEST_PEER_PATH, port, "vanish"};
    std::vector<char*> argv;
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t peer;
    ASSERT_EQ(posix_spawn(&peer, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    ASSERT_TRUE(pump([&] { return a.saw("player-entered 2"); }));

    ::kill(peer, SIGKILL);
    waitpid(peer, nullptr, 0);
    auto killed = Clock::now();
    ASSERT_TRUE(pump([&] { return a.saw("player-left 2"); }, std::chrono::seconds(6)));
    auto took = Clock::now() - killed;
    EXPECT_GE(took, std::chrono::milliseconds(1000)) << "not before its time to live";
    EXPECT_LE(took, std::chrono::milliseconds(4000));
    EXPECT_EQ(a.client.currentRoom()->player(2), nullptr) << "silent for its whole time to live: removed at once";
    EXPECT_TRUE(server.waitForLine("silent for"));
}

TEST_F(ArenaSession, DisconnectCausesTellAGoodbyeFromTimeOutsAndShutdown) {
    TestClient& leaver = ready("leaver");
    leaver.client.disconnect();
    ASSERT_TRUE(pump([&] { return !leaver.client.isConnected(); }));
    EXPECT_EQ(leaver.lastCause, DisconnectCause::ClientDisconnect);
    leaver.client.disconnect(); // safe when already disconnected
    EXPECT_EQ(std::count(leaver.events.begin(), leaver.events.end(), "disconnected ClientDisconnect"), 1);

    TestClient& stopped = ready("stopped");
    EXPECT_EQ(server.stop(), 0);
    ASSERT_TRUE(pump([&] { return !stopped.client.isConnected(); }));
    EXPECT_EQ(stopped.lastCause, DisconnectCause::ServerShutdown);
}

TEST_F(ArenaSession, AServerThatVanishesIsAClientTimeOut) {
    TestClient& c = host("c", "gone");
    server.kill();
    ASSERT_TRUE(pump([&] { return !c.client.isConnected(); }, std::chrono::seconds(6)));
    EXPECT_EQ(c.lastCause, DisconnectCause::ClientTimeout);
    EXPECT_FALSE(c.client.inRoom());
}

class QuickSilence : public ArenaFixture {
protected:
    QuickSilence() : ArenaFixture({"--silence-timeout-ms", "1000"}) {}
};

TEST_F(QuickSilence, AClientThatStallsIsDroppedAsAServerTimeOut) {
    TestClient& c = add("stalls");
    c.client.settings().timeoutMs = 10'000; // so only the server's side can time out
    ASSERT_TRUE(c.client.connectUsingSettings().ok());
    ASSERT_TRUE(pump([&] { return c.client.isConnectedAndReady(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(1600)); // a frozen frame loop
    ASSERT_TRUE(pump([&] { return !c.client.isConnected(); }));
    EXPECT_EQ(c.lastCause, DisconnectCause::ServerTimeout);
}

TEST_F(ArenaSession, TheServerPrintsOneLinePerStateChange) {
    TestClient& a = host("a", "story", arenaRoom(0, 0));
    TestClient& b = guest("b", "story");
    b.client.leaveRoom(false);
    a.client.leaveRoom(false);
    ASSERT_TRUE(server.waitForLine("room story removed"));
    for (const char* line : {"room story created", "player 1 (127.0.0.1:", "player 2 (127.0.0.1:",
                             "player 2 removed from story", "room story is empty"})
        EXPECT_TRUE(server.waitForLine(line, std::chrono::milliseconds(10))) << line;
    EXPECT_EQ(server.stop(), 0);
    EXPECT_TRUE(server.waitForLine("stopped", std::chrono::milliseconds(10)));
}

} // namespace
} // namespace zd::net::test
