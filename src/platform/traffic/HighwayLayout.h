// Where things are across the highway. The road runs along +Z; the player's side
// (traffic going +Z) is x > 0, the oncoming side x < 0, split by a central barrier.
#pragma once

#include "platform/traffic/TrafficSettings.h"

namespace zd {

struct HighwayLayout {
    const TrafficSettings& s;

    /// Centre of lane `lane` (0 nearest the barrier) on `side` (+1 with the player, -1 oncoming).
    float laneX(int side, int lane) const { return float(side) * (s.medianHalfWidth + s.laneWidth * (float(lane) + 0.5f)); }
    /// Outer edge of the driven surface (x of the guard rail).
    float edgeX() const { return s.medianHalfWidth + s.laneWidth * float(s.lanesPerSide) + s.shoulderWidth; }
    /// Travel direction at x: +1 on the player's side, -1 on the oncoming side.
    static int sideAt(float x) { return x >= 0 ? 1 : -1; }
    /// The lane under x on its side, clamped to the lanes.
    int laneAt(float x) const;
    /// Segment index of a z position.
    int segmentAt(float z) const;
    bool hasJunction(int segment) const { return s.junctionEvery > 0 && segment % s.junctionEvery == s.junctionEvery - 1; }
    bool hasBridge(int segment) const { return s.bridgeEvery > 0 && segment % s.bridgeEvery == s.bridgeEvery / 2; }
};

} // namespace zd
