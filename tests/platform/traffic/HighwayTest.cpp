// The endless road: pieces keep up with the car, and the barrier opens at junctions.
#include "TrafficRig.h"

#include "platform/physics/Physics.h"

#include <algorithm>
#include <set>

namespace zd::test {
namespace {

// Moves the player along the road, runs frames so that the pooled pieces catch up, and then checks
// which segments they show and what physics rays hit. One test looks at the bookkeeping alone, the
// other at the solid road and its middle barrier.
class HighwayTest : public TrafficRig {
protected:
    /// The pooled pieces show each segment of [first, first + count) exactly once.
    void expectContiguous(const Highway& road) {
        // The set drops repeats, so a size equal to the piece count means no segment is shown
        // twice. That many distinct integers between a first and last that are count - 1 apart
        // leave no gap.
        std::set<int> shown;
        for (int i = 0; i < road.pieceCount(); ++i) shown.insert(road.pieceSegment(i));
        ASSERT_EQ(int(shown.size()), road.pieceCount()) << "two pieces show the same segment";
        EXPECT_EQ(*shown.begin(), road.firstSegment());
        EXPECT_EQ(*shown.rbegin(), road.firstSegment() + road.pieceCount() - 1);
    }
};

TEST_F(HighwayTest, PiecesFollowTheCarForwardAndAfterAJumpBack) {
    makePlayer(6, 0);
    Highway* road = makeHighway();
    const auto& s = trafficSettings();
    engine.runFrames(1);
    const int pieces = road->pieceCount();
    // The extra one is the segment the car is on.
    ASSERT_EQ(pieces, s.segmentsAhead + s.segmentsBehind + 1);
    // The last step, from 2500 back to 40, is the jump backwards; the others go forward.
    for (float z : {100.0f, 700.0f, 2500.0f, 40.0f}) {
        player->transform().setPosition({6, 0.8f, z});
        engine.runFrames(1);
        EXPECT_EQ(road->firstSegment(), road->layout().segmentAt(z) - s.segmentsBehind) << "at z " << z;
        expectContiguous(*road);
        EXPECT_EQ(road->pieceCount(), pieces) << "pieces are reused, never added";
    }
}

TEST_F(HighwayTest, TheRoadIsSolidUnderEveryLaneAheadAndTheBarrierOpensAtJunctions) {
    makePlayer(6, 0);
    Highway* road = makeHighway();
    player->transform().setPosition({6, 0.8f, 3000});
    engine.runFrames(2);
    const auto lay = road->layout();
    const auto& s = trafficSettings();
    int junctions = 0, closed = 0;
    for (int seg = road->firstSegment(); seg < road->firstSegment() + road->pieceCount(); ++seg) {
        // The middle of the segment: segment 3 is probed at 3.5 segment lengths.
        const float mid = (float(seg) + 0.5f) * s.segmentLength;
        // The ray starts 5 above the road and reaches 10 down, so it ends well below the surface.
        for (int side : {-1, 1})
            for (int lane = 0; lane < s.lanesPerSide; ++lane)
                EXPECT_TRUE(Physics::raycast({lay.laneX(side, lane), 5, mid}, {0, -1, 0}, 10)) << "hole in segment " << seg;
        // Across the middle at bumper height: the barrier, unless this segment is a junction.
        const bool blocked = Physics::raycast({-3, 0.5f, mid}, {1, 0, 0}, 6);
        // The ray above runs from x = -3 to x = 3, across the middle of the road.
        EXPECT_EQ(blocked, !lay.hasJunction(seg)) << "segment " << seg;
        (lay.hasJunction(seg) ? junctions : closed)++;
    }
    // Without these counts the loop could pass on a stretch that never showed one of the two
    // kinds.
    EXPECT_GT(junctions, 0) << "the laid road should include a junction";
    EXPECT_GT(closed, 0);
}

} // namespace
} // namespace zd::test
