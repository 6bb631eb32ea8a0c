/*
 * Walks a few points along the polyline nearest a position, toward the point of that same polyline
 * nearest the target.
 */
#include "content/game/RoadRoute.h"

#include "content/worlds/RoadMap.h"

#include <algorithm>
#include <cstdlib>

namespace ZantorGames {
namespace {

/// Index of the line's point nearest `p`, with its squared distance.
int nearestPoint(const RoadMap::Line& line, zd::vec2 p, float& bestSq) {
    int best = -1;
    bestSq = 1e30f;
    for (size_t i = 0; i < line.points.size(); ++i) {
        const zd::vec2 d = line.points[i] - p;
        const float sq = glm::dot(d, d);
        // The strict comparison keeps the lower index on a tie; an empty line leaves -1, which the
        // caller skips.
        if (sq < bestSq) {
            bestSq = sq;
            best = int(i);
        }
    }
    return best;
}

} // namespace

bool nextAlongRoad(const RoadMap& map, zd::vec2 from, zd::vec2 to, zd::vec2& next, float step, float reach) {
    const RoadMap::Line* line = nullptr;
    int at = -1;
    float bestSq = reach * reach;
    for (const auto& l : map.lines) {
        float sq = 0;
        const int i = nearestPoint(l, from, sq);
        if (i >= 0 && sq < bestSq) {
            bestSq = sq;
            line = &l;
            at = i;
        }
    }
    if (!line) return false;
    float targetSq = 0;
    const int goal = nearestPoint(*line, to, targetSq);
    const int n = int(line->points.size());
    int dir = goal > at ? 1 : -1;
    // On a loop of 100 points, going from 95 to 5 gives a gap of 90, over 50, so the direction
    // flips to +1 and the walk passes from 99 to 0.
    if (line->closed && std::abs(goal - at) > n / 2) dir = -dir; // the shorter way round a loop
    const int ahead = std::max(1, int(step / 2)); // points are about two metres apart
    int i = at;
    // Stops early at the goal; adding n keeps the remainder from going negative when stepping back
    // from 0.
    for (int k = 0; k < ahead && i != goal; ++k) i = line->closed ? (i + dir + n) % n : std::clamp(i + dir, 0, n - 1);
    next = line->points[size_t(i)];
    return true;
}

} // namespace ZantorGames
