#include "session/PlayerVehicleScript.h"

#include "flow/GameManager.h"
#include "garage/VehicleScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "session/GameMenuManager.h"
#include "session/GameScript.h"
#include "session/GameUIController.h"
#include "session/JoystickUI.h"

#include <cmath>

namespace ZantorGames {

VehicleScript* PlayerVehicleScript::vehicle() {
    auto* script = gameObject().getComponent<VehicleScript>();
    return script ? script : gameObject().addComponent<VehicleScript>();
}

bool PlayerVehicleScript::walking() const {
    auto* script = gameObject().getComponent<VehicleScript>();
    return script && script->walkBool;
}

zd::vec3 PlayerVehicleScript::walkPoint() {
    if (auto* point = vehicle()->walk.get()) return point->transform().position();
    // No step-out point on this car: beside the driver's door.
    auto& t = gameObject().transform();
    return t.position() + t.rotation() * zd::vec3(-2, 0.5f, 0);
}

void PlayerVehicleScript::walkOrDrive() {
    auto* script = vehicle();
    script->walkBool = !script->walkBool;
    const bool walk = script->walkBool;
    auto& gm = GameManager::Instance();
    if (auto* car = gm.vcx_CarController.get()) car->canControl = !walk;
    gm.characterOutOfCar = walk;
    auto* game = GameScript::instance();
    zd::GameObject* character = game ? game->dynamicCharacter() : nullptr;
    if (walk && character) {
        // Facing the way the car faces, so the on-foot camera sees the car beside.
        const zd::vec3 forward = gameObject().transform().forward();
        const zd::quat facing = zd::eulerDegrees({0, glm::degrees(std::atan2(forward.x, forward.z)), 0});
        character->transform().setPositionAndRotation(walkPoint(), facing);
        if (auto* body = character->getComponent<zd::Rigidbody>()) {
            body->setPose(walkPoint(), facing);
            body->setVelocity(zd::vec3(0));
        }
    }
    if (game)
        if (auto* camera = game->charCamera.get()) camera->setActive(walk);
    if (auto* menu = GameMenuManager::instance()) {
        if (walk) menu->changePage<JoystickUI>();
        else menu->changePage<GameUIController>();
    }
    if (character) character->setActive(walk);
}

void PlayerVehicleScript::goToNearChechkpoint() {
    auto points = zd::GameObject::findGameObjectsWithTag("RepairPoint");
    if (points.empty()) return;
    const zd::vec3 here = gameObject().transform().position();
    zd::GameObject* best = points.front();
    float bestDistance = glm::distance(here, best->transform().position());
    for (auto* p : points) {
        const float d = glm::distance(here, p->transform().position());
        if (d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    auto* car = GameManager::Instance().vcx_CarController.get();
    if (car) {
        if (auto* body = car->rigidbody()) body->setKinematic(true);
        for (auto* wheel : car->wheels()) wheel->setEnabled(false);
    }
    const zd::vec3 target = best->transform().position() + zd::vec3(0, 3, 0);
    auto* body = car ? car->rigidbody() : nullptr;
    if (body && &body->gameObject() == &gameObject()) body->setPose(target, gameObject().transform().rotation());
    gameObject().transform().setPosition(target);
    startRoutine(release());
    vehicle()->goingToNearPosition = false;
}

zd::Routine PlayerVehicleScript::release() {
    co_await zd::seconds(0.1f);
    if (auto* car = GameManager::Instance().vcx_CarController.get()) {
        if (auto* body = car->rigidbody()) body->setKinematic(false);
        for (auto* wheel : car->wheels()) wheel->setEnabled(true);
    }
}

} // namespace ZantorGames
