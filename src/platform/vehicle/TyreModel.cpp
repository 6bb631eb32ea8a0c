/*
 * Maps slip and ground slope to shares of grip; the falling part of each curve is clamped, so
 * extreme values hold the final share.
 */
#include "platform/vehicle/TyreModel.h"

#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace zd {

float TyreModel::longitudinal(float s) const {
    float a = std::abs(s);
    if (a <= peakSlip) return a / peakSlip;
    float t = std::clamp((a - peakSlip) / (1 - peakSlip), 0.0f, 1.0f);
    // The root makes grip drop fastest just past the peak: by default a slip of 0.34 gives t 0.25
    // and grip 0.85.
    return 1 - (1 - lockedFactor) * std::sqrt(t);
}

float TyreModel::lateral(float angle) const {
    float a = std::abs(angle);
    if (a <= peakSlipAngle) return a / peakSlipAngle;
    // Falls to the sliding grip by about 40 degrees of slip.
    float t = std::clamp((a - peakSlipAngle) / (0.7f - peakSlipAngle), 0.0f, 1.0f);
    return 1 - (1 - slideFactor) * t;
}

float TyreModel::slopeGrip(float normalUp) const {
    // Rounding can push the component past 1, where acos would give NaN.
    const float slope = glm::degrees(std::acos(std::clamp(normalUp, -1.0f, 1.0f)));
    const float t = std::clamp((slope - slopeFadeStart) / std::max(slopeFadeEnd - slopeFadeStart, 1e-3f), 0.0f, 1.0f);
    return 1 - (1 - slopeGripLeft) * t;
}

} // namespace zd
