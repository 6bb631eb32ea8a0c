// The traffic: a fixed pool recycled around the player, placed only on free spots,
// keeping its distance and signalling before it changes lane.
#include "TrafficRig.h"

#include "platform/core/Random.h"

#include <cmath>

namespace zd::test {
namespace {

// Runs the traffic in a small engine scene and checks where the cars are and how they move over
// simulated time. Each test adjusts trafficSettings() first, then makes the player and the
// traffic, and runs a frame before it touches cars(). Tests about single cars shrink the pool to
// one or two and put them in place by hand with placeAt, so random spawning has no say in the
// result. drivePlayer then moves time on, and its callback lets a test watch every frame.
class TrafficFlowTest : public TrafficRig {
protected:
    /// Two cars in lane 0 of the player's side, a slow one ahead of a fast one.
    std::pair<TrafficCar*, TrafficCar*> slowAheadOfFast(TrafficFlow& flow, float gap) {
        auto& cars = flow.cars();
        EXPECT_EQ(cars.size(), 2u);
        const float x = flow.layout().laneX(1, 0);
        TrafficCar* slow = cars[0];
        TrafficCar* fast = cars[1];
        // With a gap of 40 the centres start at z = 100 and z = 60. The speeds differ by 15, so a
        // fast car that neither braked nor changed lane would be on the slow one in under 3
        // seconds.
        slow->placeAt(1, 0, x, 60 + gap, 15, nullptr);
        fast->placeAt(1, 0, x, 60, 30, nullptr);
        return {slow, fast};
    }
    static float bumperGap(const TrafficCar& behind, const TrafficCar& ahead) {
        // Positions are car centres, so half of each length comes off: centres 20 apart with
        // lengths 4 and 6 leave 15. A negative result means the cars overlap.
        return ahead.transform().position().z - behind.transform().position().z - (ahead.length() + behind.length()) / 2;
    }
};

TEST_F(TrafficFlowTest, APoolOfCarsIsRecycledAroundThePlayerNeverMadeAgain) {
    trafficSettings().maxCars = 60;
    makePlayer(trafficSettings().laneWidth * 10, 0); // off the lanes: the test looks at the pool alone
    makeHighway();
    TrafficFlow* flow = makeTraffic();
    engine.runFrames(1);
    ASSERT_EQ(flow->cars().size(), 60u);
    const auto pooled = engine.findObjectsOfType<TrafficCar>(true);
    ASSERT_EQ(pooled.size(), 60u);

    drivePlayer(40, 30);
    EXPECT_GT(flow->recycled(), 60) << "driving 1.2 km should have sent every car round at least once";
    // Counted in the engine and not in the flow's own list, so a car created in place of a
    // recycled one would show up.
    EXPECT_EQ(engine.findObjectsOfType<TrafficCar>(true).size(), 60u);
    const float pz = player->transform().position().z;
    for (auto* car : flow->cars()) {
        const float z = car->transform().position().z;
        EXPECT_GT(z, pz - trafficSettings().spawnBehindLimit - 5);
        EXPECT_LT(z, pz + trafficSettings().spawnAhead + 130);
    }
}

class TrafficSpawnSeeds : public TrafficRig, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(TrafficSpawnSeeds, NoCarStartsInsideThePlayerOrAnotherCar) {
    const auto& s = trafficSettings();
    // Seeded before the traffic exists, so each parameter gives one repeatable placement.
    Random::seed(GetParam());
    makePlayer(HighwayLayout{s}.laneX(1, 1), 0);
    TrafficFlow* flow = makeTraffic();
    engine.runFrames(1);
    const vec3 me = player->transform().position();
    const auto& cars = flow->cars();
    ASSERT_EQ(int(cars.size()), s.maxCars);
    for (size_t i = 0; i < cars.size(); ++i) {
        const vec3 a = cars[i]->transform().position();
        // The player has to keep the full minGap from cars in its lane, while two cars are only
        // required not to overlap.
        const bool myLane = std::abs(a.x - me.x) < s.laneWidth / 2;
        EXPECT_FALSE(myLane && std::abs(a.z - me.z) < s.minGap) << "car " << i << " on the player";
        for (size_t j = i + 1; j < cars.size(); ++j) {
            const vec3 b = cars[j]->transform().position();
            const bool sameLane = std::abs(a.x - b.x) < 0.1f;
            // The distance between centres at which bumpers meet: lengths 4.5 and 5.5 touch at 5.
            const float touch = (cars[i]->length() + cars[j]->length()) / 2;
            EXPECT_FALSE(sameLane && std::abs(a.z - b.z) < touch) << "cars " << i << " and " << j << " overlap";
        }
    }
}

// The end of the range is excluded, so the seeds are 1 to 8.
INSTANTIATE_TEST_SUITE_P(Seeds, TrafficSpawnSeeds, ::testing::Range<uint64_t>(1, 9));

TEST_F(TrafficFlowTest, ASpotIsFreeOnlyAwayFromCarsInItsLaneAndFromThePlayer) {
    trafficSettings().maxCars = 1;
    makePlayer(-30, 0);
    TrafficFlow* flow = makeTraffic();
    engine.runFrames(1);
    TrafficCar* car = flow->cars()[0];
    const auto lay = flow->layout();
    car->placeAt(1, 1, lay.laneX(1, 1), 200, 25, nullptr);
    // Far off the road, so in the first four cases only the car can make a spot unusable.
    const vec3 nowhere{-30, 0, 0};
    // The player stands in lane 0 at z = 400, 200 away from the car, so in the last two cases only
    // the player matters.
    const vec3 onTheSpot{lay.laneX(1, 0), 0, 400};
    struct Case {
        const char* what;
        int side, lane;
        float z;
        vec3 playerAt;
        bool free;
    } cases[] = {
        {"right behind the car", 1, 1, 190, nowhere, false},
        {"far behind the car", 1, 1, 150, nowhere, true},
        {"beside it in the next lane", 1, 0, 200, nowhere, true},
        {"the same lane on the other side", -1, 1, 200, nowhere, true},
        {"on the player", 1, 0, 405, onTheSpot, false},
        {"next to the player", 1, 2, 405, onTheSpot, true},
    };
    for (auto& c : cases)
        EXPECT_EQ(flow->spotFree(c.side, c.lane, c.z, 4.5f, c.playerAt), c.free) << c.what;
}

TEST_F(TrafficFlowTest, AFastCarHoldsBackBehindASlowOneWhenItCannotPass) {
    trafficSettings().maxCars = 2;
    // A single lane leaves no room to pass, so braking is the only way to avoid the car ahead.
    trafficSettings().lanesPerSide = 1;
    makePlayer(-20, 0);
    TrafficFlow* flow = makeTraffic();
    engine.runFrames(1);
    auto [slow, fast] = slowAheadOfFast(*flow, 40);
    // Starts above any real gap, so the first frame's value replaces it.
    float closest = 1e9f;
    drivePlayer(15, 20, [&] { closest = std::min(closest, bumperGap(*fast, *slow)); });
    EXPECT_GT(closest, 2.0f) << "the fast car ran into the slow one";
    EXPECT_NEAR(fast->speed, slow->speed, 1.0f) << "it follows at the slow car's speed";
    EXPECT_EQ(fast->lane, 0);
}

TEST_F(TrafficFlowTest, ABlockedCarSignalsThenMovesToTheFreeLane) {
    trafficSettings().maxCars = 2;
    trafficSettings().lanesPerSide = 2;
    makePlayer(-20, 0);
    TrafficFlow* flow = makeTraffic();
    engine.runFrames(1);
    auto [slow, fast] = slowAheadOfFast(*flow, 40);
    // The sideways position is compared with this one, because lane is a number and does not show
    // when the car itself begins to move.
    const float startX = fast->transform().position().x;
    int signalledAt = -1, movedAt = -1, frame = 0;
    drivePlayer(15, 12, [&] {
        ++frame;
        // Only the first frame is kept for each event; -1 means it has not happened yet.
        if (signalledAt < 0 && fast->indicator != 0) signalledAt = frame;
        if (movedAt < 0 && std::abs(fast->transform().position().x - startX) > 0.1f) movedAt = frame;
    });
    ASSERT_GT(signalledAt, 0) << "no indicator";
    ASSERT_GT(movedAt, 0) << "never changed lane";
    // Simulated time runs at 60 frames per second, so an indicatorTime of 1 would ask for at least
    // 58 frames; the 2 allow for rounding at either end.
    EXPECT_GE(movedAt - signalledAt, int(trafficSettings().indicatorTime * 60) - 2) << "moved before signalling long enough";
    EXPECT_EQ(fast->lane, 1);
    EXPECT_EQ(fast->indicator, 0) << "the indicator goes off once in the lane";
    EXPECT_NEAR(fast->transform().position().x, flow->layout().laneX(1, 1), 0.01f);
}

TEST_F(TrafficFlowTest, AKnockedCarIsLeftToPhysicsUntilItIsRecycled) {
    trafficSettings().maxCars = 1;
    makePlayer(-20, 0);
    makeHighway();
    TrafficFlow* flow = makeTraffic();
    engine.runFrames(1);
    TrafficCar* car = flow->cars()[0];
    car->placeAt(1, 0, flow->layout().laneX(1, 0), 40, 20, nullptr);
    flow->knock(*car, {4, 0, 0});
    // Lane cars are kinematic and moved by the traffic code; a knocked one must become dynamic or
    // the solver would not move it.
    EXPECT_FALSE(car->body->isKinematic());
    engine.runFrames(30);
    EXPECT_GT(car->transform().position().x, flow->layout().laneX(1, 0) + 0.5f) << "pushed sideways by the hit";
    // Left far behind, it comes back into traffic as a kinematic lane car.
    drivePlayer(60, 6);
    EXPECT_FALSE(car->knocked);
    EXPECT_TRUE(car->body->isKinematic());
}

} // namespace
} // namespace zd::test
