/*
 * Writes this hit zone's object name into the AI controller while a collider tagged as a barrier
 * overlaps it and empties the name on exit; entry goes through the stay handler, so both set it
 * alike.
 */
#include "arena/CollisionPointsDetection.h"

#include "arena/BarriersDetection.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/AIController.h"

namespace ZantorGames {

void CollisionPointsDetection::onTriggerEnter(zd::Collider& other) { onTriggerStay(other); }

void CollisionPointsDetection::onTriggerStay(zd::Collider& other) {
    if (auto* ai = aICarController.get(); ai && other.gameObject().compareTag(kBarrierTag))
        ai->barrierZoneName = gameObject().name();
}

void CollisionPointsDetection::onTriggerExit(zd::Collider& other) {
    if (auto* ai = aICarController.get(); ai && other.gameObject().compareTag(kBarrierTag)) ai->barrierZoneName.clear();
}

} // namespace ZantorGames
