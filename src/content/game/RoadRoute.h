// Ways along the loaded world's roads, for cars that must not cut across hills:
// from a point near a road, the next point along it toward a target.
#pragma once

#include "platform/core/Math.h"

namespace ZantorGames {

class RoadMap;

/// The point about `step` metres along the road nearest `from`, in the direction that brings it
/// closer along that road to the point nearest `to`; false when `from` is more than `reach` off every road.
bool nextAlongRoad(const RoadMap& map, zd::vec2 from, zd::vec2 to, zd::vec2& next, float step = 12, float reach = 60);

} // namespace ZantorGames
