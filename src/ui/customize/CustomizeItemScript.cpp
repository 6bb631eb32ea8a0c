/*
 * Keeps a garage hot spot turned along the camera's line of sight and, on a tap, locks further
 * taps, hides the joystick and aims the camera at the shown car.
 */
#include "ui/customize/CustomizeItemScript.h"

#include "flow/GameManager.h"
#include "flow/MainMenuManager.h"
#include "garage/showroom/CameraController.h"
#include "garage/showroom/GarageController.h"
#include "platform/core/Math.h"
#include "pages/InputManager.h"
#include "sounds/SoundEffects.h"

namespace ZantorGames {

void CustomizeItemScript::start() { camera = zd::GameObject::findWithTag("MainCamera"); }

void CustomizeItemScript::update() {
    // Read before the camera check, so a tap counts even when no main camera was found.
    if (InputManager::getSingleTouchBool(gameObject().name())) onTapped();
    zd::GameObject* cam = camera.get();
    if (!cam) return;
    zd::vec3 facing = transform().position() - cam->transform().position();
    // Closer than 1e-6 units the direction cannot be normalised reliably, so the last rotation
    // stays.
    if (glm::dot(facing, facing) > 1e-12f) transform().setRotation(zd::lookRotation(glm::normalize(facing)));
}

void CustomizeItemScript::onTapped() {
    SoundEffects::playClick2();
    // One spot at a time: the hall stops answering taps until the menu lets it again.
    GameManager::Instance().blockRaycast = true;
    if (auto* menu = MainMenuManager::instance())
        if (auto* stick = menu->joystickCanvas.get()) stick->setActive(false);
    auto* garage = GarageController::instance();
    auto* cam = CameraController::instance();
    if (garage && cam && garage->currentCarController()) cam->target = &garage->currentCarController()->gameObject();
}

} // namespace ZantorGames
