/*
 * Checks how driver inputs become car inputs, first on plain functions and then on simulated cars.
 * The first tests hand a CarInputs to CarInputRules, which rewrites it in place, and compare the
 * result. The later ones set flags on the fixture's state, on a car or in the shared DriverInputs,
 * let time pass with settle and read the car's fields back. The traffic, arena and garage flags
 * are set before the car they concern is created, and the scene manager exists before any car
 * does.
 */
#include "CarFixture.h"

#include "platform/vehicle/CarInputRules.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace zd::test {
namespace {

TEST(TrafficInputRules, ExtraThrottleFadesOutAtThirty) {
    struct Case {
        float kmh, throttle;
    };
    // lerp(5, 0, v / 30) clamped to 0..1: full up to 24 km/h, half at 27, none at 30.
    for (Case c : {Case{0, 1}, Case{24, 1}, Case{27, 0.5f}, Case{30, 0}, Case{80, 0}}) {
        CarInputs in;
        CarInputRules::traffic(in, c.kmh, 0, 40, 1);
        EXPECT_NEAR(in.throttle, c.throttle, 1e-5f) << c.kmh;
    }
}

TEST(TrafficInputRules, NoBrakeBelowThirty) {
    for (float kmh : {0.0f, 29.9f, 30.0f, 90.0f}) {
        CarInputs in;
        // Set anew for each speed because traffic() changes the struct it is given. The limit is
        // exclusive: at 29.9 the brake is dropped, at exactly 30 it passes through.
        in.brake = 1;
        CarInputRules::traffic(in, kmh, 0, 40, 1);
        EXPECT_EQ(in.brake, kmh < 30 ? 0.0f : 1.0f) << kmh;
    }
}

// The expected value is (steerIn * steerAngle - heading), wrapped to the short way round, divided
// by 15 and negated in reverse. Half steer at 40 degrees asks for 20 degrees, so 20 / 15 comes out
// above 1: this rule does not clamp.
TEST(TrafficInputRules, SteersTowardTheHeadingTheShortWay) {
    struct Case {
        float steerIn, heading, steerAngle;
        int direction;
        float expected;
    };
    const Case cases[] = {
        {0, 0, 40, 1, 0},           // on course
        {0, 7.5f, 40, 1, -0.5f},    // turned right: steer back left
        {0.5f, 0, 40, 1, 20.0f / 15}, // wants 20 degrees right (clamped later)
        {0, 7.5f, 40, -1, 0.5f},    // in reverse the wheel turns the other way
        {0, 350, 40, 1, 10.0f / 15}, // 350 is 10 left of north: short way is right
        {-1, 170, 20, 1, (-20 - 170 + 360 - 360) / 15.0f}, // -190 wraps to +170
    };
    for (const Case& c : cases) {
        CarInputs in;
        in.steer = c.steerIn;
        CarInputRules::traffic(in, 50, c.heading, c.steerAngle, c.direction);
        float want = c.expected;
        // A full turn of 360 degrees is 24 in these units (360 / 15), so -12.67 becomes 11.33.
        // Only the last row lies below -12.
        if (want < -12) want += 24; // the wrapped case: -190/15 becomes +170/15
        EXPECT_NEAR(in.steer, want, 1e-4f) << c.heading;
    }
}

// The fourth initializer is the handbrake. Outside traffic it is forced from 0 to 1; in traffic
// the odd value 0.25 shows that it is left alone rather than set to some constant.
TEST(UncontrolledInputRules, HandbrakeHeldExceptInTraffic) {
    CarInputs in{1, 1, 1, 0, 1, 0};
    CarInputRules::uncontrolled(in, false);
    EXPECT_EQ(in.throttle + in.brake + in.steer + in.boost, 0);
    EXPECT_EQ(in.handbrake, 1);
    CarInputs traffic{1, 1, 1, 0.25f, 1, 0};
    CarInputRules::uncontrolled(traffic, true);
    EXPECT_EQ(traffic.throttle + traffic.brake + traffic.steer + traffic.boost, 0);
    EXPECT_EQ(traffic.handbrake, 0.25f);
}

class CarRules : public CarFixture {};

TEST_F(CarRules, CarWithoutControlIgnoresTheDriverAndHoldsTheHandbrake) {
    ground();
    auto* c = car();
    settle(0.5f);
    c->canControl = false;
    DriverInputs::desktop().throttle = 1;
    DriverInputs::desktop().steer = 1;
    settle(2);
    EXPECT_EQ(c->gasInput, 0);
    EXPECT_EQ(c->steerInput, 0);
    EXPECT_EQ(c->handbrakeInput, 1);
    EXPECT_LT(c->speed, 1);
    // The desktop throttle and steer are still held from above, so giving control back is enough
    // to make the car drive off.
    c->canControl = true;
    settle(2);
    EXPECT_GT(c->speed, 10);
}

TEST_F(CarRules, KinematicBodyFreezesTheCarWhateverTheInput) {
    ground();
    auto* c = car();
    DriverInputs::desktop().throttle = 1;
    settle(1);
    c->rigidbody()->setKinematic(true);
    // Read after the body turns kinematic, so the position can be compared exactly although the
    // throttle stays down.
    vec3 frozen = c->transform().position();
    settle(2);
    EXPECT_EQ(c->transform().position(), frozen);
    EXPECT_EQ(c->speed, 0);
}

TEST_F(CarRules, ExternalControllerKeepsItsOwnInputs) {
    ground();
    auto* c = car();
    c->externalController = true;
    // With canControl off as well, the external controller has to take precedence: otherwise the
    // gas set below would be zeroed as for an uncontrolled car.
    c->canControl = false;
    settle(0.5f);
    c->gasInput = 0.8f;
    DriverInputs::desktop().brake = 1;
    settle(2);
    EXPECT_FLOAT_EQ(c->gasInput, 0.8f);
    EXPECT_EQ(c->brakeInput, 0);
    EXPECT_GT(c->speed, 10);
}

TEST_F(CarRules, TrafficRunCreepsUpToThirtyAndHoldsItsLane) {
    ground();
    state.traffic = true;
    auto* c = car();
    DriverInputs::desktop().brake = 1; // ignored below 30 km/h
    settle(12);
    EXPECT_GT(c->speed, 22);
    EXPECT_LT(c->speed, 33);
    EXPECT_EQ(c->direction, 1);
    EXPECT_NEAR(c->transform().position().x, 0, 0.5f);
    // Steering input turns the target heading, and the car follows it.
    DriverInputs::desktop() = {};
    // The steer input scales steerAngle into a target heading, so 0.5 with a steerAngle of 40
    // would settle at 20 degrees. The heading is measured from +z towards +x, hence atan2(x, z).
    DriverInputs::desktop().steer = 0.5f;
    settle(6);
    vec3 f = c->transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 0.5f * c->steerAngle, 3);
}

TEST_F(CarRules, ExternalDriverInTrafficNeverShiftsIntoReverseByItself) {
    ground();
    for (bool traffic : {false, true}) {
        state.traffic = traffic;
        // The car of the first pass is still in the scene, so the two are placed 20 units apart.
        // The pass without traffic is the control: it proves that this brake input really does
        // select reverse.
        auto* c = car({traffic ? 10.0f : -10.0f, 0.6f, 0});
        c->externalController = true;
        settle(0.5f);
        c->gasInput = 0;
        c->brakeInput = 1; // held at a standstill: an automatic box would select reverse
        settle(0.5f);
        EXPECT_EQ(c->direction, traffic ? 1 : -1) << "traffic " << traffic;
    }
}

// The manager is asked right after car(), without a settle in between. The arena car must leave
// the place empty for the next one, and a third car must not take it over.
TEST_F(CarRules, SceneManagerRegistersTheFirstCarExceptInTheArena) {
    ground();
    auto* mgrObj = GameObject::create("VehicleSceneManager");
    auto* mgr = mgrObj->addComponent<VehicleSceneManager>();
    state.arena = true;
    car({-10, 0.6f, 0});
    EXPECT_EQ(mgr->activePlayerVehicle(), nullptr);
    state.arena = false;
    auto* first = car();
    car({10, 0.6f, 0});
    EXPECT_EQ(mgr->activePlayerVehicle(), first);
}

TEST_F(CarRules, GarageShowCarGetsNoPreset) {
    ground();
    auto* mgr = GameObject::create("VehicleSceneManager")->addComponent<VehicleSceneManager>();
    // The preset is chosen before the car exists. In the garage the car still becomes the active
    // vehicle but keeps ESP and full rear grip, so being registered does not imply getting the
    // preset.
    mgr->setBehavior(2);
    state.garage = true;
    auto* shown = car();
    EXPECT_EQ(mgr->activePlayerVehicle(), shown);
    EXPECT_TRUE(shown->ESP);
    EXPECT_EQ(shown->rearSidewaysGrip, 1);
}

TEST_F(CarRules, DriftPresetLoosensTheRearOfThePlayersCar) {
    ground();
    auto* mgr = GameObject::create("VehicleSceneManager")->addComponent<VehicleSceneManager>();
    auto* c = car();
    EXPECT_EQ(mgr->behaviorSelectedIndex(), 1);
    EXPECT_TRUE(c->ESP);
    // Here the car is already registered, so setBehavior has to change it on the spot; going back
    // to 1 must restore the full grip.
    mgr->setBehavior(2);
    EXPECT_EQ(mgr->behaviorSelectedIndex(), 2);
    EXPECT_FALSE(c->ESP);
    EXPECT_LT(c->rearSidewaysGrip, 1);
    EXPECT_EQ(mgr->infoLabel(), "Drift mode");
    mgr->setBehavior(1);
    EXPECT_EQ(c->rearSidewaysGrip, 1);
    settle(3);
    EXPECT_TRUE(mgr->infoLabel().empty()); // the label goes after a moment
}

} // namespace
} // namespace zd::test
