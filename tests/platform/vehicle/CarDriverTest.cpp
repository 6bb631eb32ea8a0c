/*
 * Checks who is driving a car: the player, an AI, a network copy or nobody. A car takes its inputs
 * from its current driver, and the player's input belongs to one car at a time, so handing it over
 * also takes it away from the car that had it. The tests swap drivers while keys are held and then
 * look at the driver pointer, the inputs and the distance travelled.
 */
#include "CarFixture.h"

#include "platform/vehicle/AIController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace zd::test {
namespace {

class CarDrivers : public CarFixture {
protected:
    static float travelled(CarController* c, vec3 from) { return glm::length(c->transform().position() - from); }
};

TEST_F(CarDrivers, OnlyTheCarThatHoldsThePlayersInputFollowsTheKeys) {
    ground();
    auto* first = car({0, 0.6f, 0});
    auto* second = car({10, 0.6f, 0});
    ASSERT_EQ(PlayerDriver::car(), first);
    settle(0.5f);
    const vec3 firstStart = first->transform().position(), secondStart = second->transform().position();
    DriverInputs::desktop().throttle = 1;
    settle(2);
    EXPECT_GT(first->speed, 15);
    EXPECT_LT(travelled(second, secondStart), 0.05f) << "a second car is not a second player car";
    EXPECT_EQ(second->driver(), nullptr);
    EXPECT_EQ(second->handbrakeInput, 1) << "a car with no driver holds its handbrake";

    // Hand the input over: the second car drives off, the first is left to stand.
    PlayerDriver::handTo(second);
    // The driver is gone as soon as the call returns. The throttle key is still down, so the first
    // car's zero gas further on shows that the key no longer reaches it.
    EXPECT_EQ(first->driver(), nullptr);
    const vec3 handedAt = second->transform().position();
    settle(2);
    EXPECT_GT(travelled(second, handedAt), 5);
    EXPECT_EQ(first->gasInput, 0);
    EXPECT_EQ(first->handbrakeInput, 1);
    EXPECT_GT(travelled(first, firstStart), 5) << "it drove before the hand-over";
}

TEST_F(CarDrivers, SceneManagerHandsThePlayersInputToTheCarItRegisters) {
    ground();
    auto* manager = GameObject::create("Manager")->addComponent<VehicleSceneManager>();
    // Turned off before any car exists, so the manager does not choose a player car itself and the
    // explicit calls below decide.
    manager->registerFirstVehicleAsPlayer = false;
    auto* a = car({0, 0.6f, 0});
    auto* b = car({10, 0.6f, 0});
    manager->registerPlayerVehicle(b);
    EXPECT_EQ(PlayerDriver::car(), b);
    EXPECT_EQ(a->driver(), nullptr);
    manager->registerPlayerVehicle(nullptr);
    EXPECT_EQ(PlayerDriver::car(), nullptr);
    EXPECT_EQ(b->driver(), nullptr);
}

TEST_F(CarDrivers, AnAiTakesTheCarAndGivesThePlayerItBackWhenItStops) {
    ground();
    auto* c = car();
    ASSERT_EQ(PlayerDriver::car(), c);
    auto* ai = c->gameObject().addComponent<AIController>();
    ai->navigationMode = AIController::NavigationMode::FollowWaypoints;
    ai->waypoints = {{0, 0, 200}};
    // Adding the component is enough for the AI to take over, with no frame in between.
    EXPECT_EQ(c->driver(), ai);
    EXPECT_TRUE(c->externalController);
    DriverInputs::desktop().brake = 1; // the player's foot is ignored while the AI drives
    settle(3);
    EXPECT_GT(c->speed, 20);
    ai->setEnabled(false);
    EXPECT_EQ(PlayerDriver::car(), c);
    EXPECT_FALSE(c->externalController);
    // The driver changes back at once, but the car needs a frame to read the brake key that has
    // been held all along.
    engine.step();
    EXPECT_EQ(c->brakeInput, 1) << "the player's foot reaches the car again";
    EXPECT_EQ(c->gasInput, 0);
}

TEST_F(CarDrivers, AnAiOnAnotherCarLeavesItDriverlessWhenItGoes) {
    ground();
    car(); // the player's
    auto* police = car({10, 0.6f, 0});
    auto* ai = police->gameObject().addComponent<AIController>();
    EXPECT_EQ(police->driver(), ai);
    GameObject::destroy(ai);
    engine.step();
    // This car was not the player's when the AI took it, so it ends up with no driver instead of
    // going to the player.
    EXPECT_EQ(police->driver(), nullptr);
    EXPECT_FALSE(police->externalController);
}

TEST_F(CarDrivers, ANetworkCopyDrivesOnTheInputsItIsGiven) {
    ground();
    car(); // the player's, pressing nothing
    auto* remote = car({10, 0.6f, 0});
    ReplicaDriver replica;
    remote->setDriver(&replica);
    remote->externalController = true;
    // The replica's inputs must get through even though the car is closed to normal control.
    remote->canControl = false;
    replica.inputs.throttle = 1;
    DriverInputs::desktop().brake = 1;
    settle(2);
    EXPECT_GT(remote->speed, 15);
    EXPECT_EQ(remote->brakeInput, 0);
    // The replica lives on this function's stack while the car lives until the fixture is torn
    // down, so the car must let go of the pointer first.
    remote->setDriver(nullptr);
}

} // namespace
} // namespace zd::test
