/*
 * Keeps the arrow's target and drives the arrow itself. The arrow registers in awake;
 * showWayPointer then stores the point and switches it on, a routine turns it toward the target
 * each frame, and lateUpdate holds it above the car. Until an arrow has registered, only the
 * target is stored.
 */
#include "contracts/WaypointerScript.h"

#include "contracts/WayPointerDataScript.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace ZantorGames {

WayPointerDataScript& WayPointerDataScript::instance() {
    static WayPointerDataScript data;
    return data;
}

void WayPointerDataScript::showWayPointer(zd::vec3 where) {
    target = where;
    if (auto* w = waypointer.get()) w->show();
}

void WayPointerDataScript::hideWayPointer() {
    if (auto* w = waypointer.get()) w->hide();
}

WaypointerScript::WaypointerScript() : wayPointerData(&WayPointerDataScript::instance()) {}

void WaypointerScript::awake() {
    thisTransform = &transform();
    if (wayPointerData) wayPointerData->waypointer = this;
    if (auto* a = arrow.get()) a->setActive(false);
}

bool WaypointerScript::shown() const {
    auto* a = arrow.get();
    return a && a->activeSelf();
}

void WaypointerScript::show() {
    if (auto* a = arrow.get()) a->setActive(true);
    // A second routine beside the first would turn the arrow twice per frame.
    stopAllRoutines();
    startRoutine(turnToTarget());
}

void WaypointerScript::hide() {
    if (auto* a = arrow.get()) a->setActive(false);
    stopAllRoutines();
}

zd::Routine WaypointerScript::turnToTarget() {
    for (;;) {
        if (wayPointerData && thisTransform) {
            zd::vec3 to = wayPointerData->target - thisTransform->position();
            // Height is dropped so that the arrow stays level.
            to.y = 0;
            // Right at the target there is no direction, and normalising a zero vector gives NaN.
            if (glm::length(to) > 0.01f) {
                const zd::quat look = zd::lookRotation(glm::normalize(to));
                // Covers half the remaining angle each frame: 80 degrees off becomes 40, then 20.
                thisTransform->setRotation(glm::slerp(thisTransform->rotation(), look, 0.5f));
            }
        }
        co_await zd::nextFrame();
    }
}

void WaypointerScript::lateUpdate() {
    // Rides above the car the player drives; the heading stays the arrow's own.
    auto* car = GameManager::Instance().vcx_CarController.get();
    if (car && thisTransform) thisTransform->setPosition(car->transform().position() + zd::vec3(0, height, 0));
}

} // namespace ZantorGames
