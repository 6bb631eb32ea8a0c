// The input rules that depend on the game's state, applied by the car controller
// every physics step: a car nobody controls holds its handbrake, and in a traffic run
// the car creeps forward at low speed, cannot brake below 30 km/h and steers toward a heading.
#pragma once

#include "platform/vehicle/VehicleTypes.h"

namespace zd {

class CarInputRules {
public:
    /// Speed below which a traffic run adds throttle and ignores the brake (km/h).
    static constexpr float kTrafficAssistSpeed = 30.0f;

    /// Nobody drives this car: no throttle, brake, steering or boost; handbrake full except in traffic.
    static void uncontrolled(CarInputs& in, bool trafficRun);
    /// Traffic run. headingYaw is the car's yaw (degrees); direction +1 forward, -1 reverse.
    static void traffic(CarInputs& in, float speedKmh, float headingYaw, float steerAngle, int direction);
    static void clampAll(CarInputs& in);
    /// Signed shortest turn from one yaw to another, in -180..180 degrees.
    static float yawDelta(float fromYaw, float toYaw);
};

} // namespace zd
