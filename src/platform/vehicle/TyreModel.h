// The tyre: how much grip a wheel has at a given slip. Longitudinal grip peaks at a
// small slip ratio and falls to a lower sliding value when the wheel locks or spins;
// lateral grip grows with the slip angle up to a peak and falls off past it (drift).
#pragma once

namespace zd {

struct TyreModel {
    float peakSlip = 0.12f;      ///< slip ratio of the longitudinal peak
    float lockedFactor = 0.7f;   ///< grip left at full lock or spin, as a share of the peak
    float peakSlipAngle = 0.14f; ///< rad (about 8 degrees)
    float slideFactor = 0.75f;   ///< lateral grip left in a full slide, as a share of the peak
    float slopeFadeStart = 36;   ///< degrees of ground slope where grip starts to give way
    float slopeFadeEnd = 47;     ///< degrees where it is down to slopeGripLeft
    float slopeGripLeft = 0.45f;

    /// Share of the peak grip at a slip ratio (any sign).
    float longitudinal(float slipRatio) const;
    /// Share of the peak grip at a slip angle (rad, any sign); rises linearly to 1 at the peak.
    float lateral(float slipAngle) const;
    /// Share of the grip left on ground whose normal has this upward component (1 flat).
    float slopeGrip(float normalUp) const;
};

} // namespace zd
