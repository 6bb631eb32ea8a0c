/*
 * Sets up a traffic scene and undoes its global effects at the end. Awake publishes this session,
 * its mode and the answers to the exits; start then builds the car and connects it to whichever of
 * the road, traffic and camera exist. From there update only gates the controls, following the
 * player's playing and wrecked states. onDestroy withdraws what awake published, so the order of
 * its steps matters as much as that of the set-up.
 */
#include "traffic/TrafficRun.h"

#include "data/GameData.h"
#include "data/PlayerModel.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/traffic/Highway.h"
#include "platform/traffic/TrafficCamera.h"
#include "platform/traffic/TrafficFlow.h"
#include "platform/traffic/TrafficGameplay.h"
#include "platform/traffic/TrafficPlayer.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "session/GameScript.h"
#include "session/PlayerVehicleLightScript.h"
#include "session/SessionModes.h"
#include "traffic/TrafficMode.h"
#include "traffic/TrafficRunExits.h"

namespace ZantorGames {

// Constructor and destructor are defined here, where TrafficMode is complete; the header only
// declares it, and the unique_ptr needs the full type to delete it.
TrafficRun::TrafficRun() = default;
TrafficRun::~TrafficRun() = default;

void TrafficRun::awake() {
    _instance = this;
    auto& gm = GameManager::Instance();
    gm.gameType = Enums::GameType::Traffic;
    gm.gameFinished = false;
    _mode = std::make_unique<TrafficMode>();
    // SessionModes gets a bare pointer while this object keeps ownership, so the mode has to be
    // deregistered before _mode is destroyed.
    SessionModes::setActive(_mode.get());
    // The answers hold as long as their registrations stay in _links.
    _links.push_back(zd::TrafficGameplay::mainMenuExit().answer([](bool withAd) { TrafficRunExits::mainMenu(withAd); }));
    _links.push_back(zd::TrafficGameplay::restartExit().answer([] { TrafficRunExits::restart(); }));
    _links.push_back(PlayerVehicleLightScript::nightTrafficRun().answer([] {
        auto* play = zd::TrafficGameplay::instance();
        return play && play->isNight();
    }));
}

// Placing the car waits for start, so the traffic mode set in awake is already active by then.
void TrafficRun::start() { placeCar(); }

void TrafficRun::placeCar() {
    auto* start = startPosition.get();
    auto* data = GameData::instance();
    zd::Transform* car = start && data ? data->getCarModel(PlayerModel::instance().selectedCar(), start->transform()) : nullptr;
    // A missing marker, missing game data or missing car model all end here. _controller then
    // stays empty and update does nothing.
    if (!car) {
        zd::log::error("TrafficRun: no start position or no template for the selected car");
        return;
    }
    zd::GameObject& object = car->gameObject();
    object.setTag("Player");
    GameScript::takeOffArenaParts()(object);
    _car = &object;
    object.addComponent<zd::TrafficPlayer>();
    // Without a controller the car is still lit and followed by road, traffic and camera, but
    // update never gives it control.
    if (auto* controller = object.getComponentInChildren<zd::CarController>(true)) {
        _controller = controller;
        GameManager::Instance().setCuccrentCarController(controller);
        if (auto* manager = zd::VehicleSceneManager::instance()) manager->registerPlayerVehicle(controller);
        // Held until the count-down lets the run start.
        controller->canControl = false;
        if (auto* play = zd::TrafficGameplay::instance()) controller->lowBeamHeadLightsOn = play->isNight();
    }
    addNightLight(object);
    if (auto* road = zd::Highway::instance()) road->follow = &object;
    if (auto* flow = zd::TrafficFlow::instance()) flow->player = &object;
    if (auto* camera = zd::TrafficCamera::instance()) {
        // The target is set before the snap, so that the camera jumps to this car.
        camera->target = &object;
        camera->snap();
    }
}

// The lamp is a child of the car and so moves with it; its position and tilt are relative to the
// car.
void TrafficRun::addNightLight(zd::GameObject& car) {
    auto* lamp = zd::GameObject::create("PlayerNightLight", &car);
    lamp->transform().setLocalPosition({0, 1.0f, 2.4f});
    lamp->transform().setLocalEulerAngles({8, 0, 0});
    auto* light = lamp->addComponent<zd::Light>();
    light->type = zd::LightType::Spot;
    light->color = zd::vec3(1, 0.95f, 0.85f);
    light->intensity = 4;
    light->range = 60;
    light->spotAngle = 60;
    lamp->addComponent<PlayerVehicleLightScript>();
}

void TrafficRun::update() {
    auto* controller = _controller.get();
    auto* player = zd::TrafficPlayer::current();
    if (!controller || !player) return;
    // The car drives between the count-down and the wreck.
    if (!_released && player->playing) {
        _released = true;
        controller->canControl = true;
    }
    if (_released && player->isWrecked()) controller->canControl = false;
}

void TrafficRun::onDestroy() {
    // Another run may have taken the slot since, and its entry must survive; the same holds for
    // the active mode below.
    if (_instance.get() == this) _instance = nullptr;
    _links.clear();
    if (SessionModes::active() == _mode.get()) SessionModes::setActive(nullptr);
    // A pause menu exit leaves with time stopped; the next scene runs.
    zd::Time::setTimeScale(1);
}

} // namespace ZantorGames
