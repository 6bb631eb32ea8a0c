// What one traffic run has earned so far: score, distance, near misses and the
// time spent at high speed and on the wrong side. Pure arithmetic, fed by the
// player handler each step.
#pragma once

#include "platform/traffic/TrafficSettings.h"

namespace zd {

class RunScore {
public:
    float score = 0;
    float distance = 0;          ///< km
    int nearMisses = 0;
    float highSpeed = 0;         ///< s above the high speed
    float oppositeDirection = 0; ///< s on the wrong side of the road

    /// `metres` driven in `dt` seconds at `speedKmh`, on the wrong side when `opposite`.
    void drive(float metres, float speedKmh, bool opposite, float dt, const TrafficSettings& s);
    /// Counts a near miss; returns the points it gave (doubled on the wrong side).
    int nearMiss(bool opposite, const TrafficSettings& s);
};

} // namespace zd
