// A real arena server on loopback and several arena clients in one engine: each client
// is an ArenaManager with a networking client of its own, all building their cars in
// the same scene (a flat ground, four start positions, one robot spawn point).
#pragma once

#include "ServerProcess.h"
#include "arena/ArenaManager.h"
#include "arena/ArenaProperties.h"
#include "arena/LocalVehicle.h"
#include "arena/RemoteVehicle.h"
#include "content/cars/CarTemplates.h"
#include "data/DataAssets.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "services/TestServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace ZantorGames::test {

// Holds one simulated player: a networking client, the manager that uses it, and a count of how
// often the no-connection page was asked for. The fixture below lays out the scene in SetUp, and
// start or join then adds clients to it. They all share one engine, so each step of pump moves
// every client forward at once, while the server runs beside them in its own process.
struct ArenaClient {
    std::unique_ptr<zd::net::Client> net;
    ArenaManager* manager = nullptr;
    int noConnectionPages = 0;
};

class ArenaRoomFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // server.
        ASSERT_NE(server.port(), 0) << "the arena server did not start";
        // The game manager is a singleton that outlives a test, so it is reset here and again in
        // TearDown.
        GameManager::resetInstance();
        GameManager::Instance().gameType = Enums::GameType::Arena;
        zd::PhysicsWorld::install(s.engine);
        s.engine.addSystem(std::make_unique<zd::NullRenderer>());
        ASSERT_TRUE(startPlayerData(s.engine.resources(), ZD_ASSET_DIR));
        ASSERT_TRUE(zd::content::registerCarTemplates(s.engine.resources(), ZD_ASSET_DIR));
        ArenaManager::registerTemplates(s.engine.resources());
        auto* ground = zd::GameObject::create("Ground");
        ground->transform().setPosition(zd::vec3(0, -0.5f, 0));
        // One unit high and centred at -0.5, so the top of the ground is at height 0.
        ground->addComponent<zd::BoxCollider>()->size = zd::vec3(400, 1, 400);
        for (int i = 0; i < 4; ++i) {
            auto* start = zd::GameObject::create("ArenaStartPosition_" + std::to_string(i));
            // Puts the four starts at x = -18, -6, 6 and 18, evenly about the middle.
            start->transform().setPosition(zd::vec3(float(i) * 12 - 18, 1.5f, 0));
            auto* platform = zd::GameObject::create("Platform", start);
            platform->transform().setLocalPosition(zd::vec3(0, -0.2f, 0));
        }
        zd::GameObject::create("RobotSpawn_0")->transform().setPosition(zd::vec3(0, 1, 30));
    }
    void TearDown() override {
        // The managers go first and the step lets their removal finish while the networking
        // clients they use still exist; only then are those freed.
        for (auto& c : clients)
            if (c->manager) zd::GameObject::destroy(&c->manager->gameObject());
        s.engine.step();
        clients.clear();
        GameManager::resetInstance();
    }

    std::unique_ptr<zd::net::Client> newClient(std::uint16_t port) {
        auto net = std::make_unique<zd::net::Client>();
        ArenaConnection::configure(*net);
        net->settings().host = "127.0.0.1";
        net->settings().port = port;
        return net;
    }

    /// A client that starts the arena now, as the session does once the world is in.
    ArenaClient& start(const std::string& name, std::uint16_t port = 0) {
        auto c = std::make_unique<ArenaClient>();
        // Port 0 means the fixture's own server; a test can pass another port to aim a client
        // elsewhere.
        c->net = newClient(port ? port : server.port());
        c->net->settings().nickname = name;
        auto* holder = zd::GameObject::create("Arena_" + name);
        c->manager = holder->addComponent<ArenaManager>();
        // The client and the callback must be in place before setArena, which starts the arena.
        c->manager->useClient(*c->net);
        // The callback keeps the address of the heap object, not of the local pointer. That
        // address stays valid when the pointer moves into the vector and when the vector grows,
        // and so do the references handed to tests.
        ArenaClient* raw = c.get();
        c->manager->showNoConnection = [raw] { ++raw->noConnectionPages; };
        c->manager->setArena();
        clients.push_back(std::move(c));
        return *clients.back();
    }

    /// Starts a client and waits until its own car stands in the room.
    ArenaClient& join(const std::string& name) {
        ArenaClient& c = start(name);
        // A timeout is recorded as a failure but the client is still returned, so a test may go on
        // with a client that has no car.
        EXPECT_TRUE(pump([&] { return ownCar(c) != nullptr; })) << name << " never got its car";
        return c;
    }

    /// Steps the engine (and so every client) until `done`, for at most `timeout` of wall time.
    bool pump(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(8)) {
        // The condition is looked at before the first step, so a state already reached costs no
        // step. Wall time sets the limit because the server does not run on the engine's clock,
        // and the short sleep leaves it time to answer.
        auto until = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            s.engine.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void pumpFor(std::chrono::milliseconds time) {
        // The condition is never met, so this always runs for the whole time.
        pump([] { return false; }, time);
    }

    // A card alone is not enough: the result is nullptr until the role has its car body.
    static LocalVehicle* ownCar(const ArenaClient& c) {
        auto* card = c.manager ? c.manager->playerCard() : nullptr;
        auto* local = card ? card->getComponent<LocalVehicle>() : nullptr;
        return local && local->synchronisableObject ? local : nullptr;
    }
    /// The copy of `owner`'s car on `viewer`, once built.
    static RemoteVehicle* copyOf(const ArenaClient& viewer, const ArenaClient& owner) {
        // A car has the same view id on every client, so the owner's id finds the copy on the
        // viewer.
        auto* ownCard = owner.manager->playerCard();
        if (!ownCard) return nullptr;
        auto* own = ownCard->getComponent<LocalVehicle>();
        if (!own || !own->netraView) return nullptr;
        auto* card = viewer.manager->cardOf(own->netraView->viewId());
        auto* remote = card ? card->getComponent<RemoteVehicle>() : nullptr;
        return remote && remote->synchronisableObject ? remote : nullptr;
    }
    // 0 means the place is not claimed, -1 that the client is in no room.
    static int claimed(const ArenaClient& c, int index) {
        const auto* room = c.net->currentRoom();
        return room ? ArenaProperties::intOr(room->properties, ArenaKeys::spawnCardKey(index), 0) : -1;
    }

    // Members are destroyed in reverse order, so the clients go before the engine and the server
    // is the last to stop.
    zd::net::test::ServerProcess server;
    TestServices s;
    std::vector<std::unique_ptr<ArenaClient>> clients;
};

} // namespace ZantorGames::test
