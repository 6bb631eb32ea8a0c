// On the robot's car: tells its AI controller while the car is up against an object
// tagged "barrier", so the AI knows to back off.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zd {
class AIController;
}

namespace ZantorGames {

inline constexpr const char* kBarrierTag = "barrier";

class BarriersDetection : public zd::Component {
public:
    zd::Ref<zd::AIController> aICarController;

    void start() override;
    void onCollisionEnter(const zd::Collision& collision) override;
    void onCollisionStay(const zd::Collision& collision) override;
    void onCollisionExit(const zd::Collision& collision) override;
};

/// Fits the robot's car with its barrier detectors: one on the car, one on each hit zone.
void addBarrierDetectors(zd::GameObject& robotCar);

} // namespace ZantorGames
