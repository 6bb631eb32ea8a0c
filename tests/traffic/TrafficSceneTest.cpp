// A traffic scene as the player meets it: the garage's car on the road, held through
// the count-down, then driven under the traffic-run rules.
#include "TrafficSceneFixture.h"

#include "platform/core/Transform.h"
#include "platform/traffic/TrafficFlow.h"
#include "platform/vehicle/VehicleGameState.h"
#include "session/SessionModes.h"
#include "traffic/Lx_OptionsHandler.h"

#include <cmath>

namespace ZantorGames::test {
namespace {

// Heading in degrees around the vertical axis: 0 along +z, positive towards +x and negative
// towards -x. A forward vector of (-0.1, 0, 0.995) gives about -5.7.
float yawOf(const zd::GameObject& car) {
    const zd::vec3 f = car.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

class TrafficSceneTest : public TrafficSceneFixture {};

TEST_F(TrafficSceneTest, TheRunUsesTheCarSelectedInTheGarage) {
    // Two different cars are tried, so a scene that ignores the choice and builds one fixed car
    // fails on at least one of them.
    for (auto pick : {Enums::Cars::Tesla, Enums::Cars::X5}) {
        PlayerModel::instance().setSelectedCar(pick);
        startIn("SunnyTraffic");
        auto* run = TrafficRun::instance();
        ASSERT_NE(run, nullptr);
        ASSERT_NE(car(), nullptr) << "no car controller on the player's car";
        EXPECT_NE(run->playerCar()->name().find(nameOf(pick)), std::string::npos) << run->playerCar()->name();
        EXPECT_EQ(GameManager::Instance().vcx_CarController.get(), car());
        EXPECT_EQ(GameManager::Instance().gameType, Enums::GameType::Traffic);
        (void)s.engine.scenes().loadScene("Garage");
        // The old run has to be gone before the next pass, because startIn stops waiting as soon
        // as any current player exists.
        s.engine.runFrames(3);
    }
}

TEST_F(TrafficSceneTest, TheCountDownHoldsTheCarThenStartsTheRun) {
    startIn("NightTraffic");
    auto* options = s.engine.findObjectOfType<Lx_OptionsHandler>();
    ASSERT_NE(options, nullptr);
    // Half a second, then four one-second steps; the run starts with the last one.
    runSeconds(3.3f);
    EXPECT_FALSE(player()->playing);
    EXPECT_FALSE(car()->canControl);
    EXPECT_LT(player()->speedKmh(), 1.0f) << "the car rolled during the count-down";
    runSeconds(0.4f);
    EXPECT_TRUE(options->counted());
    EXPECT_TRUE(player()->playing);
    EXPECT_TRUE(car()->canControl);
}

TEST_F(TrafficSceneTest, ACountDownStandsStillWhileTheGameIsPaused) {
    startIn("SunnyTraffic");
    runSeconds(1);
    zd::TrafficGameplay::instance()->togglePause();
    EXPECT_FLOAT_EQ(zd::Time::timeScale(), 0.0f);
    // Five seconds is longer than the whole count-down, so one that ignored the time scale would
    // have started the run by now.
    runSeconds(5);
    EXPECT_FALSE(player()->playing);
    zd::TrafficGameplay::instance()->togglePause();
    // After resuming, the count-down must still be able to reach its end.
    countDown();
}

TEST_F(TrafficSceneTest, TheTrafficRulesHoldWhileTheSceneLives) {
    startIn("SunnyTraffic");
    EXPECT_EQ(zd::VehicleGameState::current().inputRules(), zd::InputRules::TrafficRun);
    ASSERT_NE(SessionModes::active(), nullptr);
    (void)s.engine.scenes().loadScene("Garage");
    // A few frames let the scene change take effect before the shared state is read. Both the
    // active session mode and the input rules must be back to normal, or the garage would run
    // under traffic rules.
    s.engine.runFrames(3);
    EXPECT_EQ(SessionModes::active(), nullptr);
    EXPECT_EQ(zd::VehicleGameState::current().inputRules(), zd::InputRules::Normal);
}

TEST_F(TrafficSceneTest, WithoutGasTheCarCreepsUpTo30AndTheBrakeDoesNotStopIt) {
    startIn("SunnyTraffic");
    countDown();
    runSeconds(6);
    // Six seconds without input give the car time to settle. The band around 30 km/h allows for
    // some swing of the speed about the limit.
    const float creep = player()->speedKmh();
    EXPECT_GT(creep, 22.0f) << "the extra throttle below 30 km/h";
    EXPECT_LT(creep, 33.0f) << "and none above it";
    // Below 30 km/h the brake is ignored.
    zd::Input::injectKey(zd::Key::Down, true);
    runSeconds(2);
    // The bound is slightly under the 22 km/h accepted above, leaving room for drift but not for
    // real braking over two seconds.
    EXPECT_GT(player()->speedKmh(), 20.0f);
    zd::Input::injectKey(zd::Key::Down, false);
}

TEST_F(TrafficSceneTest, SteeringAimsAtAHeadingSoLettingGoStraightensTheCar) {
    startIn("SunnyTraffic");
    countDown();
    runSeconds(4);
    // The heading is read from the run's car object, which is the body that turns.
    auto& body = *TrafficRun::instance()->playerCar();
    zd::Input::injectKey(zd::Key::Left, true);
    runSeconds(0.7f);
    zd::Input::injectKey(zd::Key::Left, false);
    const float turned = yawOf(body);
    EXPECT_LT(turned, -3.0f) << "holding left turns the car left";
    // No counter-steering is given here, so only the car's own return to the road heading can
    // bring the angle back within two degrees of zero.
    runSeconds(3);
    EXPECT_NEAR(yawOf(body), 0.0f, 2.0f) << "with no input the car turns back to the road's heading";
}

TEST_F(TrafficSceneTest, TrafficDrivesAroundThePlayersCarWithoutHittingIt) {
    startIn("SunnyTraffic");
    auto* flow = zd::TrafficFlow::instance();
    ASSERT_NE(flow, nullptr);
    // The full set of cars exists before the count-down ends, not gradually as the run goes on.
    EXPECT_EQ(int(flow->cars().size()), zd::trafficSettings().maxCars);
    countDown();
    runSeconds(10);
    EXPECT_FALSE(player()->isWrecked()) << "a car ran into the player creeping along its lane";
    // Proves that the car really moved, since a car standing still could also end the ten seconds
    // unwrecked.
    EXPECT_GT(player()->run.distance, 0.05f);
}

} // namespace
} // namespace ZantorGames::test
