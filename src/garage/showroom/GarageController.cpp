/*
 * Prepares the garage on waking and puts the player's chosen character and car on show. Awake
 * publishes this controller as the shared instance and creates the character, which it hands to
 * the menu manager and the camera rig. Showing a car switches the others off, places the selected
 * one and announces it to the game manager, the player model, the name label and the orbit camera.
 * Camera states are translated into viewpoints for CameraController to fly to.
 */
#include "garage/showroom/GarageController.h"

#include "data/PlayerModel.h"
#include "data/TimerUtil.h"
#include "flow/GameManager.h"
#include "garage/VehicleCustomizer.h"
#include "flow/MainMenuManager.h"
#include "garage/showroom/CameraController.h"
#include "garage/showroom/GaragePlayerScript.h"
#include "garage/showroom/ThirdPersonCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "services/StatisticsUtil.h"
#include "sounds/SoundEffects.h"

namespace ZantorGames {

zd::Ref<GarageController> GarageController::_instance;

void GarageController::awake() {
    if (zd::Time::timeScale() != 1) TimerUtil::release();
    SoundEffects::pauseBgSounds(false);
    // The flag outlives scenes; a hot spot tapped on an earlier visit must not block this one.
    GameManager::Instance().blockRaycast = false;
    _instance = this;
    createPerson();
}

void GarageController::onDestroy() {
    // A newer controller may already have taken the instance in its awake; that one must stay.
    if (_instance.get() == this) _instance.reset();
}

void GarageController::createPerson() {
    std::string path = "Characters/" + PlayerModel::instance().character();
    auto& resources = zd::Engine::current().resources();
    if (!resources.hasTemplate(path)) {
        zd::log::warning("Garage: no character template {}, the garage has no character", path);
        return;
    }
    // Without an object tagged StartPosition the character stands at the world origin, unrotated.
    auto* start = zd::GameObject::findWithTag("StartPosition");
    zd::vec3 pos = start ? start->transform().position() : zd::vec3(0);
    zd::quat rot = start ? start->transform().rotation() : zd::quat(1, 0, 0, 0);
    person = resources.instantiate(path, pos, rot);
    if (!person.get()) return;
    person.get()->addComponent<GaragePlayerScript>();
    if (auto* registry = MainMenuManager::instance()) registry->person = person;
    // CameraController sets its instance in its own awake, so that must have run by now for the
    // rig to get the character as its target.
    if (auto* cam = CameraController::instance())
        if (auto* rig = cam->thirdPersonCamera.get()) {
            rig->target = person.get();
            rig->snap();
        }
}

void GarageController::showCurrentCar() {
    // Runs before the index is checked, so an invalid index leaves no car on show. The selected
    // car is switched off too if it was active, then placed while inactive and activated again
    // below.
    for (auto& ref : cars)
        if (auto* car = ref.get(); car && car->activeSelf()) car->setActive(false);

    int index = PlayerModel::instance().selectedCarIndexInMenu();
    zd::GameObject* car = index >= 0 && index < int(cars.size()) ? cars[index].get() : nullptr;
    if (!car) {
        zd::log::error("Garage: no car at menu index {}", index);
        return;
    }
    if (auto* spot = placeToInstantiate.get())
        car->transform().setPositionAndRotation(spot->transform().position(), spot->transform().rotation());

    auto* controller = car->getComponent<zd::CarController>();
    _currentCarController = controller;
    _currentCustomizableVehicle = car->getComponent<VehicleCustomizer>();
    if (controller) {
        if (auto* body = controller->rigidbody()) {
            // Motion left from earlier would carry the car off its place once it is active.
            body->setVelocity(zd::vec3(0));
            body->setAngularVelocity(zd::vec3(0));
        }
        GameManager::Instance().setCuccrentCarController(controller);
    }
    car->setActive(true);
    // After activation: a car's first activation runs its start-up, which may start the engine.
    if (controller) {
        controller->killEngine();
        controller->canControl = false;
    }

    // Translates the menu position into the car's own identity, read from its data, which is what
    // the player model stores as the selection.
    if (auto* customizer = currentCustomizableVehicle(); customizer && customizer->carDataHolder()) {
        Enums::Cars selected = customizer->carDataHolder()->car;
        PlayerModel::instance().setSelectedCar(selected);
        if (auto* label = currentCarName.get()) label->setText(std::string(nameOf(selected)));
    }
    // The orbit turns around this target, so drags follow the car now on show.
    if (auto* cam = CameraController::instance()) cam->target = car;
    StatisticsUtil::trackEvent("select_car_" + car->name());
}

// An unset holder passes a null viewpoint, which switches the rig off and leaves the camera where
// it is. States without a case change nothing.
void GarageController::setCameraState(Enums::GarageCameraState state) {
    auto* cam = CameraController::instance();
    if (!cam) return;
    switch (state) {
    case Enums::GarageCameraState::Default: cam->changeCameraToDefaultPosition(); break;
    case Enums::GarageCameraState::Customize: cam->callChangeCameraPositionCorutine(customizeDefaultCameraHolder.get()); break;
    case Enums::GarageCameraState::Wheel: cam->callChangeCameraPositionCorutine(wheelCameraHolder.get()); break;
    case Enums::GarageCameraState::BodyColor: cam->callChangeCameraPositionCorutine(bodyColorCameraHolder.get()); break;
    default: break;
    }
}

void GarageController::setCharater(bool state) {
    // Only toggles the character, so person and the rig's target remain set while it is hidden.
    if (auto* p = person.get()) p->setActive(state);
}

} // namespace ZantorGames
