/*
 * Switches the player between driving and walking, and moves the car to a repair point.
 * walkOrDrive() flips the walk flag on the VehicleScript, then brings car control, character,
 * camera and menu page in line with it, taking the step-out spot from walkPoint(), which tests
 * each side with roomFor(). The jump freezes the car, places it, and leaves it to the release()
 * routine to hand it back to physics.
 */
#include "session/PlayerVehicleScript.h"

#include "flow/GameManager.h"
#include "garage/VehicleScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "session/GameMenuManager.h"
#include "session/GameScript.h"
#include "session/GameUIController.h"
#include "session/JoystickUI.h"

#include <cmath>

namespace ZantorGames {

// Adds the script on first need, so callers can use the result unchecked; walking() is const and
// only looks.
VehicleScript* PlayerVehicleScript::vehicle() {
    auto* script = gameObject().getComponent<VehicleScript>();
    return script ? script : gameObject().addComponent<VehicleScript>();
}

bool PlayerVehicleScript::walking() const {
    auto* script = gameObject().getComponent<VehicleScript>();
    return script && script->walkBool;
}

namespace {

// Climbs from the object through its parents, so the root itself and whatever hangs below it count
// as part of the car.
bool partOf(const zd::GameObject& o, const zd::GameObject& root) {
    for (const zd::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

constexpr float kStandHeight = 1.8f;

} // namespace

bool PlayerVehicleScript::roomFor(zd::vec3 foot) const {
    const zd::GameObject& car = gameObject();
    // A body-sized box standing on the spot must touch nothing solid but the ground under it.
    const zd::vec3 centre = foot + zd::vec3(0, kStandHeight * 0.5f + 0.15f, 0);
    // The second argument holds half sizes: with the centre raised by 0.15 the box spans 0.15 to
    // 1.95 above the foot, which keeps it clear of level ground.
    for (zd::Collider* c : zd::Physics::overlapBox(centre, {0.3f, kStandHeight * 0.5f, 0.3f}))
        if (!c->isTrigger && !partOf(c->gameObject(), car)) return false;
    // And the way from the door to the spot must be open: no stepping through a wall.
    const zd::vec3 door = car.transform().position() + zd::vec3(0, 0.9f, 0);
    const zd::vec3 to = centre - door;
    for (const zd::RaycastHit& hit : zd::Physics::raycastAll(door, glm::normalize(to), glm::length(to)))
        if (hit.collider && !hit.collider->isTrigger && !partOf(hit.collider->gameObject(), car)) return false;
    return true;
}

zd::vec3 PlayerVehicleScript::walkPoint() {
    auto& t = gameObject().transform();
    // The step-out point in the car's own space; without one, just beside the driver's door.
    zd::vec3 local(-2, 0, 0);
    if (auto* point = vehicle()->walk.get()) local = t.inverseTransformPoint(point->transform().position());
    // Flipping x in the car's space gives the same spot on the other side: (-2, 0, 0) becomes (2,
    // 0, 0).
    const zd::vec3 mirrored(-local.x, local.y, local.z);
    for (zd::vec3 side : {local, mirrored}) {
        zd::vec3 foot = t.transformPoint(side);
        zd::RaycastHit ground;
        // The ray starts 1.5 above the spot and ends 2.5 below it. A hit on the car itself is
        // ignored, or the driver would be put on top of it; the spot then keeps its own height.
        if (zd::Physics::raycast(foot + zd::vec3(0, 1.5f, 0), zd::vec3(0, -1, 0), ground, 4) && !partOf(ground.collider->gameObject(), gameObject()))
            foot.y = ground.point.y;
        if (roomFor(foot)) return foot;
    }
    // Boxed in on both sides: out through the roof.
    return t.position() + zd::vec3(0, 2.5f, 0);
}

bool PlayerVehicleScript::walkOrDrive() {
    auto* script = vehicle();
    auto* game = GameScript::instance();
    zd::GameObject* character = game ? game->dynamicCharacter() : nullptr;
    // The distance counts only on the way back in, and only with a character to measure from. The
    // check comes before the flip, so a refusal leaves the state untouched.
    if (script->walkBool && character &&
        glm::distance(character->transform().position(), gameObject().transform().position()) > reentryDistance)
        return false;
    script->walkBool = !script->walkBool;
    const bool walk = script->walkBool;
    auto& gm = GameManager::Instance();
    // Left empty, the car is uncontrolled and so holds its handbrake.
    if (auto* car = gm.vcx_CarController.get()) car->canControl = !walk;
    gm.characterOutOfCar = walk;
    if (walk && character) {
        const zd::vec3 spot = walkPoint();
        // Facing the way the car faces, so the on-foot camera sees the car beside.
        const zd::vec3 forward = gameObject().transform().forward();
        // Only the heading is taken from the car; its pitch and roll on a slope are dropped so the
        // character stands upright.
        const zd::quat facing = zd::eulerDegrees({0, glm::degrees(std::atan2(forward.x, forward.z)), 0});
        character->transform().setPositionAndRotation(spot, facing);
        // The body gets the same pose as the transform, and its speed is cleared so no motion from
        // an earlier walk carries over.
        if (auto* body = character->getComponent<zd::Rigidbody>()) {
            body->setPose(spot, facing);
            body->setVelocity(zd::vec3(0));
        }
    }
    if (game)
        if (auto* camera = game->charCamera.get()) camera->setActive(walk);
    if (auto* menu = GameMenuManager::instance()) {
        if (walk) menu->changePage<JoystickUI>();
        else menu->changePage<GameUIController>();
    }
    // Activated after being placed, so the character does not appear at its old position first.
    if (character) character->setActive(walk);
    return true;
}

void PlayerVehicleScript::goToNearChechkpoint() {
    auto points = zd::GameObject::findGameObjectsWithTag("RepairPoint");
    if (points.empty()) return;
    const zd::vec3 here = gameObject().transform().position();
    // The search starts from the first point, and the strict comparison below keeps the earlier
    // one when two are equally near.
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
        // Physics must not push the car while it is being moved, so the body turns kinematic and
        // the wheels go off until release() runs.
        if (auto* body = car->rigidbody()) body->setKinematic(true);
        for (auto* wheel : car->wheels()) wheel->setEnabled(false);
    }
    const zd::vec3 target = best->transform().position() + zd::vec3(0, 3, 0);
    // Back on its wheels, facing the way it faced.
    const zd::vec3 forward = gameObject().transform().forward();
    // The yaw is in radians here, as angleAxis expects: a forward of (1, 0, 0) gives a quarter
    // turn.
    const zd::quat upright = glm::angleAxis(std::atan2(forward.x, forward.z), zd::axis::up);
    auto* body = car ? car->rigidbody() : nullptr;
    // The body is posed only when it sits on this very object; the transform below is set in
    // either case.
    if (body && &body->gameObject() == &gameObject()) {
        body->setPose(target, upright);
        body->setVelocity(zd::vec3(0));
        body->setAngularVelocity(zd::vec3(0));
    }
    gameObject().transform().setPositionAndRotation(target, upright);
    startRoutine(release());
    vehicle()->goingToNearPosition = false;
}

zd::Routine PlayerVehicleScript::release() {
    // The car hangs 3 above the point for a tenth of a second, then falls under physics again.
    co_await zd::seconds(0.1f);
    if (auto* car = GameManager::Instance().vcx_CarController.get()) {
        if (auto* body = car->rigidbody()) body->setKinematic(false);
        for (auto* wheel : car->wheels()) wheel->setEnabled(true);
    }
}

} // namespace ZantorGames
