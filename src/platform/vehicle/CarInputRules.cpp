/*
 * Rewrites a car's inputs in place; traffic can push throttle and steering past their ranges, and
 * clampAll brings them back.
 */
#include "platform/vehicle/CarInputRules.h"

#include <algorithm>
#include <cmath>

namespace zd {

void CarInputRules::uncontrolled(CarInputs& in, bool trafficRun) {
    in.throttle = in.brake = in.steer = in.boost = 0;
    if (!trafficRun) in.handbrake = 1;
}

float CarInputRules::yawDelta(float fromYaw, float toYaw) {
    // fmod leaves less than one full turn, so one correction is enough: from 350 to 10 gives -340,
    // then 20.
    float d = std::fmod(toYaw - fromYaw, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

void CarInputRules::traffic(CarInputs& in, float speedKmh, float headingYaw, float steerAngle, int direction) {
    // lerp(5, 0, speed / 30) with the factor clamped, then clamped to 0..1: full up to 24 km/h.
    float t = std::clamp(speedKmh / kTrafficAssistSpeed, 0.0f, 1.0f);
    // At 27 km/h t is 0.9, which adds half throttle.
    in.throttle += std::clamp(5.0f * (1 - t), 0.0f, 1.0f);
    if (speedKmh < kTrafficAssistSpeed) in.brake = 0;
    float targetYaw = in.steer * steerAngle;
    // A heading error of 15 degrees asks for full steering, and reverse flips the sign.
    in.steer = yawDelta(headingYaw, targetYaw) / 15.0f * float(direction);
}

void CarInputRules::clampAll(CarInputs& in) {
    in.throttle = std::clamp(in.throttle, 0.0f, 1.0f);
    in.brake = std::clamp(in.brake, 0.0f, 1.0f);
    in.boost = std::clamp(in.boost, 0.0f, 1.0f);
    in.handbrake = std::clamp(in.handbrake, 0.0f, 1.0f);
    in.clutch = std::clamp(in.clutch, 0.0f, 1.0f);
    in.steer = std::clamp(in.steer, -1.0f, 1.0f);
}

} // namespace zd
