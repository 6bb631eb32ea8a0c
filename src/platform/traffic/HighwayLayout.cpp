/*
 * Maps road positions to lane and segment numbers.
 */
#include "platform/traffic/HighwayLayout.h"

#include <algorithm>
#include <cmath>

namespace zd {

int HighwayLayout::laneAt(float x) const {
    const int lane = int(std::floor((std::abs(x) - s.medianHalfWidth) / s.laneWidth));
    return std::clamp(lane, 0, s.lanesPerSide - 1);
}

// floor, not truncation, puts z = -1 in segment -1 rather than 0.
int HighwayLayout::segmentAt(float z) const { return int(std::floor(z / s.segmentLength)); }

} // namespace zd
