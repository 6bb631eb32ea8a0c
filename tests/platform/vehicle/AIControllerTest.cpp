/*
 * Drives AI-controlled cars through a simulated scene and checks what they do, not how they steer.
 * Each test lays the ground, builds cars, attaches a driver in one navigation mode, then advances
 * time with settle or driveUntil before looking at the result. The order in which cars are built
 * matters, because the first one receives the player's input. Conditions that may hold for a
 * moment only are latched inside the driveUntil callback.
 */
#include "CarFixture.h"

#include "platform/vehicle/AIController.h"

namespace zd::test {
namespace {

class AIDriving : public CarFixture {
protected:
    AIController* driver(CarController* c, AIController::NavigationMode mode) {
        auto* ai = c->gameObject().addComponent<AIController>();
        ai->navigationMode = mode;
        return ai;
    }
};

TEST_F(AIDriving, PoliceCloseInOnAFleeingPlayer) {
    ground();
    // Built before the police car so that the desktop inputs set below go to this one.
    auto* player = car({0, 0.6f, 40});
    player->gameObject().setTag("Player");
    player->maxspeed = 70;
    auto* police = car({3, 0.6f, 0});
    police->gameObject().setTag("Police");
    auto* ai = driver(police, AIController::NavigationMode::ChaseTarget);
    DriverInputs::desktop().throttle = 1; // only the player's car listens
    DriverInputs::desktop().steer = 0.1f;  // a lazy curve, so the chase is not a straight line
    auto gap = [&] { return glm::length(player->transform().position() - police->transform().position()); };
    float start = gap();
    float closest = start;
    driveUntil([&] {
        closest = std::min(closest, gap());
        return closest < 8;
    }, 40);
    EXPECT_TRUE(police->externalController);
    // The test never assigns a target, so the driver must have found the player's car by itself.
    EXPECT_EQ(ai->target.get(), &player->gameObject());
    EXPECT_LT(closest, 8.0f) << "started " << start << " m apart";
    EXPECT_GT(police->speed, 30); // still chasing, not stopped
}

TEST_F(AIDriving, FollowsWayPointsInOrder) {
    ground();
    auto* c = car();
    auto* ai = driver(c, AIController::NavigationMode::FollowWaypoints);
    ai->waypoints = {{0, 0, 60}, {60, 0, 60}, {60, 0, 0}};
    ai->loopWaypoints = false;
    ai->maximumSpeed = 60;
    bool reachedSecond = false;
    driveUntil([&] {
        // Latched before the index is tested, so the step that moves on from the second point
        // still counts.
        reachedSecond = reachedSecond || glm::length(c->transform().position() - vec3(60, 0.5f, 60)) < 10;
        // The index is zero-based: 2 means the first two points are done and the car is heading
        // for the third.
        return ai->currentWaypoint() == 2;
    }, 40);
    EXPECT_TRUE(reachedSecond);
    EXPECT_EQ(ai->currentWaypoint(), 2);
}

TEST_F(AIDriving, BacksOutWhenStuckAgainstAWall) {
    ground();
    auto* wall = GameObject::create("Wall");
    wall->transform().setPosition({0, 1.5f, 8});
    // One metre thick and centred on z 8, so the near face is at 7.5, between the car and its way
    // point at z 100.
    wall->addComponent<BoxCollider>()->size = {40, 3, 1};
    auto* c = car();
    auto* ai = driver(c, AIController::NavigationMode::FollowWaypoints);
    ai->waypoints = {{0, 0, 100}};
    ai->obstacleMask = 0; // blind: it has to hit the wall and notice
    bool reversed = false;
    driveUntil([&] {
        // The flag alone is not enough; the car must really be rolling backwards.
        reversed = reversed || (ai->isReversing() && c->forwardSpeed < -2);
        return reversed;
    }, 15);
    EXPECT_TRUE(reversed);
}

TEST_F(AIDriving, BarrierContactOnTheNoseReversesAtOnce) {
    ground();
    auto* c = car();
    auto* ai = driver(c, AIController::NavigationMode::Wander);
    settle(0.5f);
    // There is no barrier in the scene; the contact is set by hand.
    ai->barrierContact = true;
    ai->barrierZoneName = "Front";
    settle(0.1f);
    EXPECT_TRUE(ai->isReversing());
}

TEST_F(AIDriving, ChasesTheNearestTargetOfTheDetectionZone) {
    ground();
    auto* far = car({0, 0.6f, 80});
    far->gameObject().setTag("Player");
    auto* near = car({-30, 0.6f, 10});
    auto* bot = car({0, 0.6f, 0});
    auto* ai = driver(bot, AIController::NavigationMode::ChaseTarget);
    // From the bot, the near car is about 31.6 m away and the far one 80 m. Only the far one is
    // tagged, so the zone's list must win over the tag.
    ai->targetsInZone = {Ref<GameObject>(&far->gameObject()), Ref<GameObject>(&near->gameObject())};
    settle(0.2f);
    EXPECT_NEAR(ai->destination().x, near->transform().position().x, 1.0f);
    ai->targetsInZone.clear();
    settle(0.2f);
    // With the zone empty the driver falls back to the tagged car; z tells them apart, about 80
    // against 10.
    EXPECT_NEAR(ai->destination().z, far->transform().position().z, 2.0f);
}

TEST_F(AIDriving, DisablingTheDriverHandsTheCarBack) {
    ground();
    auto* c = car();
    auto* ai = driver(c, AIController::NavigationMode::Wander);
    settle(1);
    EXPECT_TRUE(c->externalController);
    ai->setEnabled(false);
    // Checked with no step in between: control must be released, and the throttle cleared, within
    // setEnabled itself.
    EXPECT_FALSE(c->externalController);
    EXPECT_EQ(c->gasInput, 0);
}

} // namespace
} // namespace zd::test
