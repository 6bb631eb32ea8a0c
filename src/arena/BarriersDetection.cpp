/*
 * Passes a car's contact with objects tagged as barriers on to its AI controller through the
 * barrierContact flag. The setup function adds this detector to the car itself and a separate
 * point detector to each direct child that is a hit zone, handing those the same controller.
 */
#include "arena/BarriersDetection.h"

#include "arena/ArenaPlayerScript.h"
#include "arena/CollisionPointsDetection.h"
#include "platform/core/Transform.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/vehicle/AIController.h"

namespace ZantorGames {

namespace {
bool isBarrier(const zd::Collision& c) { return c.gameObject && c.gameObject->compareTag(kBarrierTag); }
} // namespace

void BarriersDetection::start() {
    // Looks downwards first and then up through the parents; if neither has a controller, the
    // collision callbacks do nothing.
    aICarController = gameObject().getComponentInChildren<zd::AIController>(true);
    if (!aICarController) aICarController = gameObject().getComponentInParent<zd::AIController>();
}

void BarriersDetection::onCollisionEnter(const zd::Collision& c) { onCollisionStay(c); }

// Repeated contact sets the flag again, so leaving one barrier while still touching another clears
// it only until the next stay call.
void BarriersDetection::onCollisionStay(const zd::Collision& c) {
    if (auto* ai = aICarController.get(); ai && isBarrier(c)) ai->barrierContact = true;
}

void BarriersDetection::onCollisionExit(const zd::Collision& c) {
    // An exit whose collider has gone can no longer be told apart: the contact is over either way.
    if (auto* ai = aICarController.get(); ai && (!c.gameObject || isBarrier(c))) ai->barrierContact = false;
}

void addBarrierDetectors(zd::GameObject& car) {
    // May be null on a car without a controller; the hit zones still get their detectors, with no
    // controller set.
    auto* ai = car.getComponentInChildren<zd::AIController>(true);
    car.addComponent<BarriersDetection>();
    for (auto* child : car.transform().children()) {
        const std::string& name = child->gameObject().name();
        if (!ArenaPlayerScript::isHitZone(name)) continue;
        child->gameObject().addComponent<CollisionPointsDetection>()->aICarController = ai;
    }
}

} // namespace ZantorGames
