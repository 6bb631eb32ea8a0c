/*
 * Builds a small walled scene in one engine and puts several networked players in it. build has to
 * succeed before addClient, as it loads the car templates and registers the managers' own.
 * runUntil then steps frames until what the caller waits for has happened. _managers and _nets
 * grow together, so an index means the same player in both.
 */
#include "ArenaRig.h"

#include "arena/ArenaConnection.h"
#include "content/cars/CarTemplates.h"
#include "data/DataAssets.h"
#include "data/Enums.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/CarController.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace ZantorGames::bench {

namespace {
constexpr float kQuarterTurn = 1.5707963f;
constexpr float kPenHalfSide = 40;
} // namespace

ArenaRig::ArenaRig() {
    GameManager::resetInstance();
    GameManager::Instance().gameType = Enums::GameType::Arena;
}

// Members are destroyed in reverse order, the clients before the engine, so the managers that use
// them go first, with one last frame run while the clients still exist.
ArenaRig::~ArenaRig() {
    for (auto* m : _managers) zd::GameObject::destroy(&m->gameObject());
    _engine.step();
    GameManager::resetInstance();
}

bool ArenaRig::build(std::string& error) {
    zd::PhysicsWorld::install(_engine);
    _engine.addSystem(std::make_unique<zd::NullRenderer>());
    if (!startPlayerData(_engine.resources(), ZD_ASSET_DIR) ||
        !zd::content::registerCarTemplates(_engine.resources(), ZD_ASSET_DIR)) {
        error = "the game data or the car templates did not load";
        return false;
    }
    ArenaManager::registerTemplates(_engine.resources());
    auto* ground = zd::GameObject::create("Ground");
    ground->transform().setPosition(zd::vec3(0, -0.5f, 0));
    ground->addComponent<zd::BoxCollider>()->size = zd::vec3(200, 1, 200);
    // A square pen, so the cars keep meeting.
    for (int i = 0; i < 4; ++i) {
        auto* wall = zd::GameObject::create("Barrier_" + std::to_string(i));
        wall->setTag("barrier");
        const float a = float(i) * kQuarterTurn;
        wall->transform().setPosition(zd::vec3(std::sin(a) * kPenHalfSide, 1.5f, std::cos(a) * kPenHalfSide));
        wall->transform().setEulerAngles(zd::vec3(0, glm::degrees(a), 0));
        // Each wall is 82 long and reaches 41 either side of its middle, past the neighbouring
        // wall's outer face at 40.5, so the corners leave no gap.
        wall->addComponent<zd::BoxCollider>()->size = zd::vec3(kPenHalfSide * 2 + 2, 3, 1);
    }
    for (int i = 0; i < 4; ++i) {
        auto* start = zd::GameObject::create("ArenaStartPosition_" + std::to_string(i));
        // The extra half step puts the pads on the diagonals: pad 0 is at 45 degrees, about (15.6,
        // 1.5, 15.6), and the added 180 turns it to 225, facing the centre.
        const float a = float(i) * kQuarterTurn + kQuarterTurn * 0.5f;
        start->transform().setPosition(zd::vec3(std::sin(a) * 22, 1.5f, std::cos(a) * 22));
        start->transform().setEulerAngles(zd::vec3(0, glm::degrees(a) + 180, 0));
        zd::GameObject::create("Platform", start)->transform().setLocalPosition(zd::vec3(0, -0.2f, 0));
    }
    zd::GameObject::create("RobotSpawn_0")->transform().setPosition(zd::vec3(0, 1, 0));
    return true;
}

ArenaManager& ArenaRig::addClient(std::uint16_t port, const std::string& name) {
    auto net = std::make_unique<zd::net::Client>();
    ArenaConnection::configure(*net);
    net->settings().host = "127.0.0.1";
    net->settings().port = port;
    net->settings().nickname = name;
    auto* holder = zd::GameObject::create("Arena_" + name);
    auto* manager = holder->addComponent<ArenaManager>();
    // The client is configured and handed over before setArena; moving its unique_ptr into _nets
    // later leaves the client at the same address.
    manager->useClient(*net);
    manager->showNoConnection = [] {};
    manager->setArena();
    _managers.push_back(manager);
    _nets.push_back(std::move(net));
    return *manager;
}

// Null until the player card, its LocalVehicle and the car object all exist; the index must be
// that of an added client.
LocalVehicle* ArenaRig::ownCar(int i) const {
    auto* card = _managers[size_t(i)]->playerCard();
    auto* local = card ? card->getComponent<LocalVehicle>() : nullptr;
    return local && local->synchronisableObject ? local : nullptr;
}

bool ArenaRig::runUntil(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one already true costs no frame, and one met by
    // the last step counts even past the deadline.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        _engine.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void standAt(VehicleBehaviour& role, zd::vec3 at, zd::quat rotation) {
    auto* body = role.carController ? role.carController->rigidbody() : nullptr;
    if (!body) return;
    body->setPose(at, rotation);
    // Otherwise the body would keep its old motion and drift off the new pose.
    body->setVelocity(zd::vec3(0));
    body->setAngularVelocity(zd::vec3(0));
}

} // namespace ZantorGames::bench
