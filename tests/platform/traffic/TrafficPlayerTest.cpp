// The player handler: near misses once per car, a wreck only for a real crash.
#include "TrafficRig.h"

#include "platform/core/Hook.h"

namespace zd::test {
namespace {

struct MissCase {
    const char* what;
    float lastDz, dz, sideGap, kmh;
    bool counts;
};

class NearMissRule : public ::testing::TestWithParam<MissCase> {};

TEST_P(NearMissRule, PassedCloseAtSpeed) {
    const auto& c = GetParam();
    EXPECT_EQ(TrafficPlayer::isNearMiss(c.lastDz, c.dz, c.sideGap, c.kmh, TrafficSettings{}), c.counts) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearMissRule,
    ::testing::Values(MissCase{"overtaken close", 0.5f, -0.3f, 0.6f, 120, true},
                      MissCase{"met head-on close", -0.2f, 0.4f, 0.6f, 120, true},
                      MissCase{"still alongside", 2.0f, 1.0f, 0.6f, 120, false},
                      MissCase{"passed a lane away", 0.5f, -0.3f, 2.0f, 120, false},
                      MissCase{"passed touching", 0.5f, -0.3f, -0.1f, 120, false},
                      MissCase{"passed slowly", 0.5f, -0.3f, 0.6f, 40, false}));

class TrafficPlayerTest : public TrafficRig {};

TEST_F(TrafficPlayerTest, ANearMissCountsOncePerCarHoweverOftenItIsPassed) {
    trafficSettings().maxCars = 2;
    const auto lay = HighwayLayout{trafficSettings()};
    // Half a metre off the lane centre toward the next lane: a tight pass of a car there.
    makePlayer(lay.laneX(1, 0) + 0.55f, 0);
    TrafficFlow* flow = makeTraffic();
    engine.runFrames(1);
    auto* handler = player->getComponent<TrafficPlayer>();
    handler->playing = true;
    TrafficCar* beside = flow->cars()[0];
    TrafficCar* faraway = flow->cars()[1];
    beside->placeAt(1, 1, lay.laneX(1, 1), 30, 20, nullptr);
    faraway->placeAt(-1, 2, lay.laneX(-1, 2), 60, 20, nullptr);
    int raised = 0;
    auto link = TrafficPlayer::nearMissed().subscribe([&](int, bool) { ++raised; });

    drivePlayer(35, 4); // overtakes the car beside, meets the one on the far side
    EXPECT_EQ(handler->run.nearMisses, 1);
    EXPECT_EQ(raised, 1);
    // Dropping back behind it and passing again is the same car.
    drivePlayer(5, 6);
    ASSERT_GT(beside->transform().position().z, player->transform().position().z) << "the car should be ahead again";
    drivePlayer(40, 4);
    EXPECT_EQ(handler->run.nearMisses, 1);
    EXPECT_GT(handler->run.score, float(trafficSettings().nearMissPoints));
}

class WreckTest : public TrafficRig, public ::testing::WithParamInterface<std::pair<float, bool>> {};

TEST_P(WreckTest, OnlyAHardHitEndsTheRun) {
    const auto [speed, wrecks] = GetParam();
    auto* wall = GameObject::create("Wall");
    wall->transform().setPosition({0, 1, 20});
    wall->addComponent<BoxCollider>()->size = {10, 4, 1};
    makePlayer(0, 10);
    player->getComponent<RoadMover>()->setEnabled(false);
    playerBody->setKinematic(false);
    playerBody->setUseGravity(false);
    auto* handler = player->getComponent<TrafficPlayer>();
    handler->playing = true;
    int raised = 0;
    auto link = TrafficPlayer::wrecked().subscribe([&](TrafficPlayer& p) {
        EXPECT_EQ(&p, handler);
        ++raised;
    });
    engine.runFrames(1);
    playerBody->setVelocity({0, 0, speed});
    engine.runFrames(120);
    EXPECT_EQ(handler->isWrecked(), wrecks) << speed << " m/s into a wall";
    EXPECT_EQ(raised, wrecks ? 1 : 0);
    EXPECT_EQ(handler->playing, !wrecks) << "a wreck ends the scoring";
}

INSTANTIATE_TEST_SUITE_P(Speeds, WreckTest,
                         ::testing::Values(std::pair{1.5f, false}, std::pair{3.0f, false}, std::pair{20.0f, true},
                                           std::pair{35.0f, true}));

} // namespace
} // namespace zd::test
