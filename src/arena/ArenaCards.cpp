/*
 * Turns a networked card into a car in the scene. createArenaCar resolves a path to a car object;
 * the player card does this in start, the robot card already in bind, and both then add a
 * LocalVehicle or a RemoteVehicle depending on whether the view is this client's own. A player
 * card must be bound before it starts, because start reads the client and view stored by bind. On
 * the owner's client a routine then keeps the controls shut until the start sequence is over. Each
 * card destroys its movableObject when it is destroyed itself.
 */
#include "arena/ArenaCards.h"

#include "arena/ArenaProperties.h"
#include "arena/ArenaRobots.h"
#include "arena/LocalVehicle.h"
#include "arena/RemoteVehicle.h"
#include "data/Enums.h"
#include "data/GameData.h"
#include "flow/GameManager.h"
#include "flow/Loader.h"
#include "garage/VehicleCustomizer.h"
#include "garage/VehicleWheelsCustomizer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Transform.h"
#include "platform/net/Client.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "services/AdsController.h"
#include "session/GameMenuManager.h"
#include "session/GameScript.h"
#include "session/GameUIController.h"
#include "session/GameUITimer.h"

namespace ZantorGames {

namespace {

constexpr Enums::Cars kDefaultCar = Enums::Cars::G63;
/// How far (m, along the ground) a car must be from its start pad before the pad comes back.
constexpr float kPlatformClearance = 6.0f;

void stopBody(zd::GameObject& car) {
    if (auto* controller = car.getComponentInChildren<zd::CarController>(true))
        if (auto* body = controller->rigidbody()) body->setVelocity(zd::vec3(0));
}

} // namespace

// A path such as "Vehicles/G63" is cut to "G63" and offered to parseEnum. A known car is built by
// GameData, and a path that gives no car is looked up among the resource templates instead.
zd::GameObject* createArenaCar(const std::string& path, const zd::Transform& at) {
    auto* data = GameData::instance();
    if (!data || !zd::Engine::exists()) return nullptr;
    constexpr std::string_view prefix = "Vehicles/";
    std::optional<Enums::Cars> car;
    if (std::string_view(path).starts_with(prefix)) car = parseEnum<Enums::Cars>(std::string_view(path).substr(prefix.size()));
    if (car) {
        // A known car whose model cannot be built skips the template lookup and goes straight on
        // to the default car.
        if (auto* t = data->getCarModel(*car, at)) return &t->gameObject();
    } else if (auto& resources = zd::Engine::current().resources(); resources.hasTemplate(path)) {
        return resources.instantiate(path, at.position(), at.rotation());
    }
    zd::log::error("arena: no car template '{}', building the default car instead", path);
    auto* t = data->getCarModel(kDefaultCar, at);
    return t ? &t->gameObject() : nullptr;
}

void InstantiationResponsibleScript::bind(zd::net::Client& client, std::shared_ptr<zd::net::NetworkView> view) {
    _net = &client;
    _view = std::move(view);
}

std::string InstantiationResponsibleScript::tryGetCarPath() const {
    return ArenaProperties::carPath(_view ? _view->owner() : nullptr);
}

void InstantiationResponsibleScript::start() {
    if (!_view || !_net) {
        zd::log::error("arena: a player card started without its view");
        return;
    }
    // Each starting player card overwrites this static, so later steps such as the routine and
    // customiazeRemote must use _view, which stays with the card.
    netraView = _view;
    carPath = tryGetCarPath();
    zd::GameObject* car = createArenaCar(carPath, transform());
    if (!car) return;
    movableObject = car;
    if (_view->isMine()) {
        GameManager::Instance().localVehicle = car;
        car->setActive(true);
        GameScript::showDisplay();
        auto* local = gameObject().addComponent<LocalVehicle>();
        // attach comes before Init so that the role's client and view are already set when Init
        // runs.
        local->attach(*_net, _view);
        local->Init(car, false);
        _role = local;
        gameObject().setName("((LOCALNetra))");
        if (auto* menu = GameMenuManager::instance()) menu->hideAllPages();
        GameManager::closeInputs();
        // The inputs closed just above are opened again by this routine, so it has to be started
        // on this branch.
        startRoutine(disableSpawnPlatform());
        zd::log::info("arena: my car ({}) waits on its start platform", carPath);
    } else {
        car->setActive(true);
        stopBody(*car);
        auto* remote = gameObject().addComponent<RemoteVehicle>();
        remote->attach(*_net, _view);
        remote->Init(car, false);
        _role = remote;
        const auto* owner = _view->owner();
        gameObject().setName("((REMOTENetra))" + (owner ? owner->nickname : std::string()));
        customiazeRemote();
        zd::log::info("arena: the car of {} (player {}, {}) is here", owner ? owner->nickname : std::string("?"),
                      _view->ownerActorNumber(), carPath);
    }
    // A full room takes no one else; the server lets only the master change that.
    if (const auto* room = _net->currentRoom(); room && room->playerCount() >= 4 && room->isOpen && _net->isMasterClient())
        _net->setRoomOpen(false);
}

void InstantiationResponsibleScript::customiazeRemote() {
    auto* car = movableObject.get();
    const auto* owner = _view ? _view->owner() : nullptr;
    if (!car || !owner) return;
    auto look = ArenaProperties::remoteLook(*owner);
    if (!look.complete) {
        // A car that looks like the template is better than one missing on this client.
        zd::log::error("arena: the car description of player {} is incomplete; showing the car as it comes",
                       owner->actorNumber);
        look = {};
        look.body.suspension = 0;
        auto* body = car->getComponentInChildren<VehicleCustomizer>(true);
        // The early return below skips both set-up calls, so on this path the two customizers are
        // just marked as remote.
        if (body) body->isRemote = true;
        if (auto* wheels = car->getComponentInChildren<VehicleWheelsCustomizer>(true)) wheels->isRemote = true;
        return;
    }
    // The body is set up by a plain call, while the wheels' set-up is a routine that may still be
    // running after this method returns.
    if (auto* body = car->getComponentInChildren<VehicleCustomizer>(true)) body->setupVehicleForOnline(look.body);
    if (auto* wheels = car->getComponentInChildren<VehicleWheelsCustomizer>(true))
        startRoutine(wheels->setupVehicleWheelsForRemote(look.wheels));
}

// Plays the start sequence: three seconds after the wait ends the pad drops and the timer starts,
// one second later the car can be driven, and the pad returns once the car is clear of it.
zd::Routine InstantiationResponsibleScript::disableSpawnPlatform() {
    // The pad is set from outside, by ArenaManager::createPlayerCard, so the routine waits for it
    // together with the advert and the loader. All three must hold at the same moment.
    co_await zd::until([this] { return !AdsController::isAdGoing() && spawnPlatform.get() && !Loader::isEnabled(); });
    co_await zd::seconds(3);
    if (auto* platform = spawnPlatform.get()) platform->setActive(false);
    GameScript::showDisplay();
    if (auto* hud = GameUIController::instance())
        if (auto* timer = hud->getTimer()) timer->starTimer();
    co_await zd::seconds(1);
    GameManager::openInputs();
    if (auto* role = _role.get())
        if (auto* controller = role->carController.get()) controller->canControl = true;
    co_await zd::seconds(1);
    // A pad that comes back around a car still under it throws the car over: wait until it has driven off.
    co_await zd::until([this] {
        auto* platform = spawnPlatform.get();
        auto* car = movableObject.get();
        // With the pad or the car gone there is nothing left to wait for.
        if (!platform || !car) return true;
        const zd::vec3 d = car->transform().position() - platform->transform().position();
        // Height is left out, so dropping off the pad does not count as driving away. Squares are
        // compared to save a root: 5 m by 4 m gives 41, more than 36 and clear, while 5 m by 3 m
        // gives 34 and keeps waiting.
        return d.x * d.x + d.z * d.z > kPlatformClearance * kPlatformClearance;
    });
    if (auto* platform = spawnPlatform.get()) platform->setActive(true);
}

void InstantiationResponsibleScript::onDestroy() {
    if (auto* car = movableObject.get()) zd::GameObject::destroy(car);
}

// The slot must be set before this call, since the room's property keys are made from it. A robot
// marked "destroyed" or "gone" gets no car, so a client that joins late does not bring it back.
void InstantiationBotResponsibleScript::bind(zd::net::Client& client, std::shared_ptr<zd::net::NetworkView> view) {
    const auto* room = client.currentRoom();
    if (room && (ArenaProperties::boolOr(room->properties, ArenaRobots::key(slot, "destroyed"), false) ||
                 ArenaProperties::boolOr(room->properties, ArenaRobots::key(slot, "gone"), false)))
        return;
    netraView = view;
    carPath = ArenaTemplates::robotCar;
    zd::GameObject* car = createArenaCar(carPath, transform());
    if (!car) return;
    movableObject = car;
    car->setActive(true);
    if (view->isMine()) {
        GameScript::showDisplay();
        auto* local = gameObject().addComponent<LocalVehicle>();
        local->robotSlot = slot;
        local->attach(client, view);
        local->Init(car, true);
        gameObject().setName("((LOCALBot))");
    } else {
        stopBody(*car);
        auto* remote = gameObject().addComponent<RemoteVehicle>();
        remote->robotSlot = slot;
        remote->attach(client, view);
        remote->Init(car, true);
        gameObject().setName("((REMOTEBot))");
    }
}

void InstantiationBotResponsibleScript::onDestroy() {
    if (auto* car = movableObject.get()) zd::GameObject::destroy(car);
}

} // namespace ZantorGames
