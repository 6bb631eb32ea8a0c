#include "content/game/RoadRoute.h"
#include "content/worlds/RoadMap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ZantorGames::test {
namespace {

// A square loop of road, 400 m a side, points two metres apart, counter-clockwise from (0, 0).
RoadMap::Line squareLoop() {
    RoadMap::Line line;
    line.closed = true;
    const zd::vec2 corners[4] = {{0, 0}, {400, 0}, {400, 400}, {0, 400}};
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < 200; ++k) line.points.push_back(glm::mix(corners[side], corners[(side + 1) % 4], k / 200.0f));
    return line;
}

TEST(RoadRoute, LeadsAlongTheRoadTheShorterWayAndNotAcrossCountry) {
    zd::Engine engine;
    auto* map = zd::GameObject::create("World")->addComponent<RoadMap>();
    map->lines.push_back(squareLoop());
    zd::vec2 next;
    struct Case {
        zd::vec2 from, to, expect;
    };
    const Case cases[] = {
        {{100, 3}, {300, 0}, {112, 0}},   // along the first side, toward the target
        {{100, 0}, {0, 300}, {88, 0}},    // the short way round is back through the corner
        {{10, 0}, {0, 390}, {0, 2}},      // across the start of the loop
        {{398, 100}, {400, 200}, {400, 112}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(nextAlongRoad(*map, c.from, c.to, next)) << c.from.x << "," << c.from.y;
        EXPECT_NEAR(glm::distance(next, c.expect), 0, 0.6f) << c.from.x << "," << c.from.y << " -> " << next.x << "," << next.y;
    }
    EXPECT_FALSE(nextAlongRoad(*map, {200, 200}, {0, 0}, next)) << "the middle of the square is off every road";
}

} // namespace
} // namespace ZantorGames::test
