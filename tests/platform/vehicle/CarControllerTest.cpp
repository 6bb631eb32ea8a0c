/*
 * Drives built cars through the physics in fixed frames and checks the outcome against real-world
 * figures or against a second car: standing load, acceleration, braking, drive layout, drifting,
 * steering, suspension, garage state and copied stream values. A test usually lets the car drop
 * and settle, gives it a speed or a driver input, runs frames, then reads speed, pose or wheel
 * state. The driver inputs are shared static state, so what one step sets stays pressed until it
 * is overwritten or cleared. The player's input goes to a new car only if no other car holds it,
 * which is why runs that follow each other destroy their car first.
 */
#include "CarFixture.h"

#include "platform/vehicle/CarAssists.h"
#include "platform/vehicle/CarDamage.h"
#include "platform/vehicle/VehicleStreamValues.h"

namespace zd::test {
namespace {

class Driving : public CarFixture {
protected:
    float stoppingDistance(CarController* c, bool abs);
};

TEST_F(Driving, CarRestsOnItsSprings) {
    ground();
    auto* c = car();
    settle(2);
    for (auto* w : c->wheels()) {
        // The weight is 1800 * 9.81 = 17658 N, so each wheel should carry about 4414 N, and 15 %
        // leaves room for roughly 662 N either way.
        EXPECT_TRUE(w->isGrounded());
        // A quarter of 1800 kg on each spring.
        EXPECT_NEAR(w->load(), 1800 * 9.81f / 4, 1800 * 9.81f / 4 * 0.15f);
    }
    EXPECT_LT(c->speed, 0.5f);
    EXPECT_NEAR(c->transform().up().y, 1, 1e-3f);
}

TEST_F(Driving, ACarLeftWithoutASoundVelocityIsStoppedAndDrivesOn) {
    ground();
    auto* c = car();
    settle(1);
    const vec3 at = c->transform().position();
    // One NaN component is enough to spoil the position at the next integration, and NaN never
    // goes away by itself in later sums, so the car has to catch it and drop the velocity.
    c->rigidbody()->setVelocity(vec3(std::nanf(""), 0, 0));
    settle(0.5f);
    const vec3 v = c->rigidbody()->velocity(), p = c->transform().position();
    // These are assertions because the distance and throttle checks below mean nothing once a
    // value is no longer finite.
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << "the car froze for good";
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LT(glm::length(p - at), 1.0f) << "stopped where it stood";
    // And it still answers the throttle.
    setMoving(c, 30);
    settle(0.5f);
    EXPECT_GT(c->speed, 10);
}

TEST_F(Driving, ReachesHundredInAPlausibleTime) {
    ground();
    auto* c = car();
    settle(1);
    DriverInputs::desktop().throttle = 1;
    // If the car never gets to 100 km/h, the loop gives up after about 30 s and returns that time,
    // which then fails the 12 s limit.
    float t = driveUntil([&] { return c->speed >= 100; }, 30);
    // A 1,800 kg car with 400 N·m: somewhere between a hot hatch and a family car.
    EXPECT_GT(t, 4.0f);
    EXPECT_LT(t, 12.0f);
    EXPECT_GT(c->currentGear, 0); // it shifted on the way
    EXPECT_NEAR(c->transform().position().x, 0, 1.0f); // and went straight
}

// Brings the car to 100 km/h and returns the straight-line distance between the point where the
// brake is set and the point where the speed falls below 1 km/h. ESP is switched off so that it
// does not mix into the comparison. If the car has not stopped after 60 s, the distance covered so
// far is returned.
float Driving::stoppingDistance(CarController* c, bool abs) {
    c->ABS = abs;
    c->ESP = false;
    settle(0.5f);
    setMoving(c, 100);
    engine.runFrames(3); // a frame may hold no physics step
    DriverInputs::desktop() = {};
    DriverInputs::desktop().brake = 1;
    // Taken after the three frames at speed, so the metres rolled in those frames do not count as
    // braking.
    vec3 start = c->transform().position();
    driveUntil([&] { return c->speed < 1; }, 60);
    return glm::length(c->transform().position() - start);
}

TEST_F(Driving, AntiLockStopsShorterOnIce) {
    ground(0.1f);
    auto* withAbs = car({0, 0.6f, 0});
    auto* without = car({20, 0.6f, 0});
    float a = stoppingDistance(withAbs, true);
    // The second car waited on the ice meanwhile; give it its own run.
    float b = stoppingDistance(without, false);
    EXPECT_GT(a, 50.0f); // ice: far longer than the 40 m on asphalt
    // The factor asks for a stop at least 8 % shorter: against 300 m for the second car, the first
    // must stay under 276 m.
    EXPECT_LT(a, b * 0.92f) << "ABS " << a << " m, locked " << b << " m";
}

TEST_F(Driving, DriveLayoutPutsTorqueOnItsWheels) {
    struct Case {
        WheelType type;
        bool front, rear;
    };
    for (Case k : {Case{WheelType::FWD, true, false}, Case{WheelType::RWD, false, true}, Case{WheelType::AWD, true, true}}) {
        ground();
        auto* c = car();
        c->wheelType = k.type;
        settle(0.5f);
        DriverInputs::desktop().throttle = 1;
        // One flag per wheel that stays set once torque has been seen, so a wheel counts as driven
        // even if its torque is zero in the last frame.
        std::vector<bool> pulled(c->wheels().size(), false);
        for (int i = 0; i < 60; ++i) { // a gear change may cut the drive for a moment
            engine.step();
            for (size_t j = 0; j < pulled.size(); ++j) pulled[j] = pulled[j] || c->wheels()[j]->motorTorque > 0;
        }
        for (size_t j = 0; j < pulled.size(); ++j) {
            auto* w = c->wheels()[j];
            // The check works both ways: with FWD the front wheels must have pulled at some point
            // and the rear wheels must not have pulled in any of the 60 frames.
            EXPECT_EQ(pulled[j], w->isFront() ? k.front : k.rear) << int(k.type) << " " << w->gameObject().name();
        }
        EXPECT_GT(c->speed, 6) << int(k.type); // and it moves
        DriverInputs::clear();
        // Destroying the root objects takes the ground and the car away before the next layout is
        // built. The next car() call hands over the player's input only if no car holds it any
        // more.
        for (auto* o : engine.allObjects())
            if (!o->transform().parent()) GameObject::destroy(o);
        engine.step();
    }
}

TEST_F(Driving, HandbrakeTurnDriftsFurtherThanASteeredTurn) {
    // Runs one turn from 60 km/h and returns the largest drift angle, left or right, seen in 90
    // frames (1.5 s). Both runs steer by the same 0.6, so the handbrake is the only difference
    // between them. The car is destroyed at the end so that the next run's car can get the
    // player's input.
    auto drift = [this](bool handbrake) {
        auto* c = car({handbrake ? 50.0f : -50.0f, 0.6f, 0});
        c->ESP = false;
        settle(0.5f);
        setMoving(c, 60);
        float worst = 0;
        DriverInputs::desktop() = {};
        for (int i = 0; i < 90; ++i) {
            DriverInputs::desktop().steer = 0.6f;
            // The handbrake is pulled for the first 45 frames, 0.75 s, and then let go, while the
            // peak is still being tracked as the car slides on.
            DriverInputs::desktop().handbrake = handbrake && i < 45 ? 1.0f : 0.0f;
            engine.step();
            worst = std::max(worst, std::abs(CarAssists::driftAngle(*c->rigidbody())));
        }
        GameObject::destroy(&c->gameObject());
        engine.step();
        return worst;
    };
    ground();
    float plain = drift(false);
    float pulled = drift(true);
    // With a plain turn that peaks at 5 degrees, the handbrake turn has to go beyond 13.
    EXPECT_GT(pulled, plain + 8) << "steered " << plain << " deg, handbrake " << pulled << " deg";
}

TEST_F(Driving, BoostAndTurboAddPaceAndAnEmptyTankStopsTheEngine) {
    ground();
    // Builds a fresh car, lets the setup switch on one option, and returns its speed after 3 s at
    // full throttle from 80 km/h. The boost input is held in every run, the plain one too, so a
    // difference comes from the option and not from the key.
    auto speedAfter = [this](float x, auto setup) {
        auto* c = car({x, 0.6f, 0});
        setup(*c);
        settle(0.5f);
        setMoving(c, 80); // past the grip-limited launch, where power shows
        DriverInputs::desktop() = {};
        DriverInputs::desktop().throttle = 1;
        DriverInputs::desktop().boost = 1;
        settle(3);
        DriverInputs::clear();
        float v = c->speed;
        GameObject::destroy(&c->gameObject());
        engine.step();
        return v;
    };
    float plain = speedAfter(0, [](CarController&) {});
    float nos = speedAfter(20, [](CarController& c) { c.useNOS = true; });
    float turbo = speedAfter(40, [](CarController& c) { c.useTurbo = true; });
    EXPECT_GT(nos, plain + 3);
    EXPECT_GT(turbo, plain + 1);

    auto* c = car({60, 0.6f, 0});
    c->useFuelConsumption = true;
    // A tank this small runs dry within the 3 s of full throttle below, so the test sees the
    // engine cut out by itself.
    c->fuelTank = 0.05f;
    DriverInputs::desktop().throttle = 1;
    settle(3);
    EXPECT_FALSE(c->engineRunning);
    EXPECT_EQ(c->fuelInput, 0);
    EXPECT_GT(c->engineHeat, 16); // the revs warmed it up meanwhile
}

TEST_F(Driving, SteeringNarrowsWithSpeed) {
    ground();
    auto* c = car();
    settle(0.5f);
    DriverInputs::desktop().steer = 1;
    settle(0.1f);
    // Close to standstill, full lock gives the full steering angle.
    EXPECT_NEAR(c->wheels()[0]->steerAngle, c->steerAngle, 0.5f);
    DriverInputs::desktop().steer = 0;
    // 10 km/h above the speed at which the narrow angle applies, so that a little speed lost in
    // the next frames does not bring the car back below it.
    setMoving(c, c->highspeedsteerAngleAtspeed + 10);
    DriverInputs::desktop().steer = 1;
    engine.runFrames(3);
    EXPECT_NEAR(c->wheels()[0]->steerAngle, c->highspeedsteerAngle, 0.5f);
    EXPECT_EQ(c->wheels()[2]->steerAngle, 0); // rear wheels never steer
}

TEST_F(Driving, HardBrakingLoadsTheFrontWheels) {
    ground();
    auto* c = car();
    settle(1);
    setMoving(c, 80);
    engine.runFrames(3);
    DriverInputs::desktop().brake = 1;
    settle(0.4f);
    float front = c->wheels()[0]->load() + c->wheels()[1]->load();
    float rear = c->wheels()[2]->load() + c->wheels()[3]->load();
    // Braking shifts weight forward. A ratio of 1.3 means the front axle carries more than 1.3 /
    // 2.3, about 57 %, of the total load.
    EXPECT_GT(front, rear * 1.3f) << front << " N front, " << rear << " N rear";
    EXPECT_LT(c->transform().forward().y, -0.005f); // the nose dips
}

TEST_F(Driving, SlidingTyresSmokeInTheirGroundsColour) {
    auto* g = ground();
    // The wheel picks this index up from the collider it stands on, and the car uses it to look up
    // the smoke colour, so the number must match the one given to setTyreSmokeColor.
    g->getComponent<BoxCollider>()->material.groundIndex = 2;
    auto* c = car();
    c->setTyreSmokeColor(2, vec4(1, 0, 0, 1));
    settle(0.5f);
    EXPECT_EQ(c->wheels()[3]->smokeAmount(), 0);
    setMoving(c, 70);
    DriverInputs::desktop().handbrake = 1;
    settle(0.3f);
    WheelCollider* rear = c->wheels()[3];
    EXPECT_EQ(rear->groundIndex(), 2);
    EXPECT_GT(rear->smokeAmount(), 0.5f);
    EXPECT_EQ(c->tyreSmokeColorOf(*rear), vec4(1, 0, 0, 1));
    EXPECT_EQ(c->tyreSmokeColor(0), vec4(1, 1, 1, 0.6f)); // unset grounds keep the default
}

TEST_F(Driving, SuspensionSettingsChangeTheStanceWhileStanding) {
    ground();
    auto* c = car();
    settle(2);
    float before = c->transform().position().y;
    // The settings are changed on a car that already stands on its wheels, so this covers live
    // tuning and not just values read when the car is built.
    c->setFrontSuspensionDistances(0.5f);
    c->setRearSuspensionDistances(0.5f);
    settle(2);
    EXPECT_GT(c->transform().position().y, before + 0.2f); // 0.3 m more travel lifts the body
    c->setFrontSuspensionsSpring(100000);
    c->setRearSuspensionsSpring(100000);
    settle(2);
    float stiff = c->transform().position().y;
    EXPECT_GT(stiff, before + 0.25f); // stiffer springs sag less
    for (auto* w : c->wheels()) EXPECT_FLOAT_EQ(w->spring, 100000);
}

TEST_F(Driving, ResetPutsTheCarBackOnItsWheels) {
    ground();
    auto* c = car();
    settle(0.5f);
    c->rigidbody()->setPose(c->transform().position() + vec3(0, 1, 0), eulerDegrees(0, 30, 170));
    settle(2);
    ASSERT_LT(c->transform().up().y, 0); // on its roof
    c->resetVehicle();
    // No frame runs between the reset and these two checks, so the pose and velocity must be right
    // as soon as the call returns. The later frames show that the car also stays upright.
    EXPECT_NEAR(c->transform().up().y, 1, 1e-4f);
    EXPECT_EQ(c->rigidbody()->velocity(), vec3(0));
    settle(2);
    EXPECT_NEAR(c->transform().up().y, 1, 1e-2f);
    for (auto* w : c->wheels()) EXPECT_TRUE(w->isGrounded());
}

TEST_F(Driving, GarageCarIsSilentUndamagedAndOff) {
    ground();
    // The flag has to be set before the car is built. It is cleared again before the second car,
    // and the first one must still count as a garage car afterwards.
    state.garage = true;
    auto* shown = car();
    state.garage = false;
    auto* driven = car({10, 0.6f, 0});
    EXPECT_TRUE(shown->createdInGarage());
    EXPECT_EQ(shown->damage(), nullptr);
    EXPECT_EQ(shown->soundsHolder(), nullptr);
    EXPECT_EQ(shown->contactEffectsHolder(), nullptr);
    EXPECT_FALSE(shown->engineRunning);
    EXPECT_NE(driven->damage(), nullptr);
    EXPECT_NE(driven->soundsHolder(), nullptr);
    EXPECT_TRUE(driven->engineRunning);
    // A garage car takes no damage when it is hit.
    shown->rigidbody()->setPose({0, 3, 0}, quat(1, 0, 0, 0));
    settle(1);
    EXPECT_EQ(shown->damage(), nullptr);
}

TEST_F(Driving, StreamValuesRoundTripToAnotherCar) {
    ground();
    auto* a = car({0, 0.6f, 0});
    auto* b = car({10, 0.6f, 0});
    // Move every value off its default so a missed one shows.
    a->gasInput = 0.3f, a->brakeInput = 0.2f, a->steerInput = -0.4f, a->handbrakeInput = 0.5f;
    a->boostInput = 0.7f, a->clutchInput = 0.1f, a->currentGear = 3, a->direction = -1;
    a->changingGear = true, a->semiAutomaticGear = true, a->fuelInput = 0, a->engineRunning = false;
    a->lowBeamHeadLightsOn = a->highBeamHeadLightsOn = true, a->indicatorsOn = IndicatorsOn::Left;
    for (size_t i = 0; i < a->wheels().size(); ++i) a->wheels()[i]->camber = -3.0f + float(i);
    a->applyEngineTorqueToExtraRearWheelColliders = false, a->wheelType = WheelType::AWD, a->canGoReverseNow = true;
    a->engineTorque = 510, a->brakeTorque = 2100, a->minEngineRPM = 800, a->maxEngineRPM = 7600, a->engineInertia = 0.4f;
    a->useRevLimiter = false, a->useExhaustFlame = true, a->highspeedsteerAngle = 9, a->highspeedsteerAngleAtspeed = 140;
    a->antiRollFrontHorizontal = 9000, a->antiRollRearHorizontal = 7000, a->antiRollVertical = 300, a->maxspeed = 250;
    a->engineHeat = 91, a->engineHeatMultiplier = 1.5f, a->totalGears = 5, a->gearShiftingDelay = 0.3f;
    a->gearShiftingThreshold = 0.8f, a->clutchInertia = 0.35f, a->NGear = true, a->launched = 0.25f;
    a->ABS = false, a->TCS = false, a->ESP = false, a->steeringHelper = false, a->tractionHelper = false;
    a->applyCounterSteering = true, a->useNOS = true, a->useTurbo = true;

    VehicleStreamValues sent = VehicleStreamValues::capture(*a);
    // Without this guard the round trip could pass with an applyTo that does nothing, simply
    // because both cars were equal from the start.
    ASSERT_NE(sent, VehicleStreamValues::capture(*b));
    sent.applyTo(*b);
    EXPECT_EQ(VehicleStreamValues::capture(*b), sent);
    // The loop above gives the wheels cambers of -3, -2, -1 and 0, so the last wheel must read 0.
    // These direct reads also confirm that the values arrived in the car's own fields and not just
    // in what capture reports.
    EXPECT_EQ(b->wheels()[3]->camber, 0.0f);
    EXPECT_EQ(b->indicatorsOn, IndicatorsOn::Left);
    EXPECT_EQ(b->wheelType, WheelType::AWD);
}

// Each run has its own engine and physics world, so nothing carries over from the first to the
// second. The end positions are compared without a tolerance, so even a difference in the last bit
// fails the test.
TEST(CarDeterminism, SameInputsDriveTheSamePath) {
    auto run = [] {
        Engine e;
        PhysicsWorld::install(e);
        DriverInputs::clear();
        auto* g = GameObject::create("Ground");
        g->transform().setPosition({0, -0.5f, 0});
        g->addComponent<BoxCollider>()->size = {1000, 1, 1000};
        auto* c = CarBuilder::controllerOf(CarBuilder::build({}, {0, 0.6f, 0}));
        for (int i = 0; i < 400; ++i) {
            DriverInputs::desktop().throttle = 1;
            DriverInputs::desktop().steer = i > 200 ? 0.5f : 0;
            e.step();
        }
        DriverInputs::clear();
        return c->transform().position();
    };
    vec3 first = run();
    EXPECT_EQ(run(), first);
}

} // namespace
} // namespace zd::test

namespace zd::test {

// A car that may not be driven waits on its handbrake; on the tilted start of a world it
// must stay where it was put, not creep downhill while the player reads the screen.
TEST_F(CarFixture, HeldCarStaysParkedOnASlope) {
    for (float degrees : {3.0f, 6.0f}) {
        auto* g = ground(0.9f, 400);
        g->transform().setRotation(eulerDegrees(degrees, 0, 0));
        auto* c = car({0, 0.8f, 0});
        c->canControl = false;
        // The car is dropped from slightly above the slope, so the first second absorbs the
        // landing and only the movement after it counts as creep.
        settle(1);
        vec3 start = c->transform().position();
        settle(3);
        float crept = glm::length(c->transform().position() - start);
        // A car rolling freely down 6 degrees would gain about 1.03 m/s each second and cover some
        // 4.6 m in 3 s, so 0.15 m leaves room for the springs to settle but not for rolling.
        EXPECT_LT(crept, 0.15f) << degrees << " degree slope, crept " << crept << " m";
        EXPECT_LT(glm::length(c->rigidbody()->velocity()), 0.1f) << degrees << " degree slope";
        GameObject::destroy(&c->gameObject());
        GameObject::destroy(g);
        settle(0.1f);
    }
}

} // namespace zd::test
