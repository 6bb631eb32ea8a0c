// On a hit-zone trigger of the robot's car: tells its AI controller which zone
// ("Front", "Back"...) overlaps a barrier, so it knows which way to get free.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zd {
class AIController;
}

namespace ZantorGames {

class CollisionPointsDetection : public zd::Component {
public:
    zd::Ref<zd::AIController> aICarController;

    void onTriggerEnter(zd::Collider& other) override;
    void onTriggerStay(zd::Collider& other) override;
    void onTriggerExit(zd::Collider& other) override;
};

} // namespace ZantorGames
