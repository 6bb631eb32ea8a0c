// Arena combat on its own: the damage rule and its worked examples, the smoke and fire
// gates, and the robot's barrier detectors and the distance detector in a physics scene.
#include "arena/ArenaCrashEffects.h"
#include "arena/ArenaPlayerScript.h"
#include "arena/BarriersDetection.h"
#include "arena/CollisionPointsDetection.h"
#include "arena/DistanceDetector.h"
#include "arena/VehicleBehaviour.h"
#include "content/cars/CarTemplates.h"
#include "data/DataAssets.h"
#include "data/Enums.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/AIController.h"
#include "services/TestServices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ZantorGames::test {
namespace {

using Hit = ArenaPlayerScript::Hit;

// Checks the damage rule by changing one thing at a time from a base hit. The base is 0.1 × 3 ×
// 1.5 = 0.45, where 1.5 is the f2 of two cars at equal speed. The zone then multiplies the result,
// 13 times for the back (5.85) and 8 times for the middle (3.6).
TEST(ArenaDamage, TheWorkedExamplesAndTheBoundsOfEachFactor) {
    struct Case {
        const char* what;
        Hit hit;
        float damage;
    };
    const Hit front{"Vcx", 4500, "Front", 1500, 10, 1500, 10};
    // Works on a copy, so the base hit stays unchanged from one row to the next.
    auto with = [&](auto change) {
        Hit h = front;
        change(h);
        return h;
    };
    // The rows also pin the limits of the factors. f2 runs from 1 (0.3 in all) to 4 (1.2 in all),
    // and f1 and f3 stop at 1.5. A missing or unknown zone still deals front damage, whereas a
    // layer other than the car's deals none in these rows, whatever the impulse.
    const Case cases[] = {
        {"front zone, equal cars at 10 m/s", front, 0.45f},
        {"back zone is 13 times", with([](Hit& h) { h.zone = "Back"; }), 0.45f * 13},
        {"middle zone is 8 times", with([](Hit& h) { h.zone = "Middle"; }), 0.45f * 8},
        {"no zone yet counts as front", with([](Hit& h) { h.zone.reset(); }), 0.45f},
        {"an unknown zone counts as front", with([](Hit& h) { h.zone = "Roof"; }), 0.45f},
        {"striker at rest: f2 at its top", with([](Hit& h) { h.ownSpeed = 0; }), 0.1f * 3 * 4},
        {"both at rest: nothing", with([](Hit& h) { h.ownSpeed = 0, h.otherSpeed = 0; }), 0},
        {"fast other car: f1 tops at 1.5", with([](Hit& h) { h.otherSpeed = 100, h.ownSpeed = 100; }), 0.1f * 3 * 1.5f * 1.5f},
        {"slower other car: f2 never below 1", with([](Hit& h) { h.otherSpeed = 2; }), 0.3f},
        {"heavy other car: f3 tops at 1.5", with([](Hit& h) { h.otherMass = 9000; }), 0.45f * 1.5f},
        {"twice the impulse, twice the damage", with([](Hit& h) { h.impulse = 9000; }), 0.9f},
        {"a tree", with([](Hit& h) { h.layer = "Tree"; }), 0},
        {"the ground", with([](Hit& h) { h.layer = "Terrain"; }), 0},
        {"a wall", with([](Hit& h) { h.layer = "Default"; }), 0},
        {"an old car layer", with([](Hit& h) { h.layer = "Car"; }), 0},
        {"a layer with no damage row", with([](Hit& h) { h.layer = "Water"; }), 0},
    };
    const ArenaPlayerScript script;
    int checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(script.damageOf(c.hit), c.damage, 1e-4f);
        ++checked;
    }
    EXPECT_EQ(checked, int(std::size(cases)));
    // The smallest hit that counts: 0.29 is below it.
    EXPECT_LT(script.damageOf(with([](Hit& h) { h.impulse = 4500 * 0.29f / 0.45f; })), ArenaPlayerScript::kMinDamage);
}

class ArenaCombatScene : public ::testing::Test {
protected:
    // The setup is here and not in a constructor because the fatal ASSERT macros need a function
    // that returns void. Physics and a renderer that draws nothing are in place before the first
    // object is made, and the car templates are registered before car() can instantiate one.
    void SetUp() override {
        zd::PhysicsWorld::install(s.engine);
        s.engine.addSystem(std::make_unique<zd::NullRenderer>());
        ASSERT_TRUE(startPlayerData(s.engine.resources(), ZD_ASSET_DIR));
        ASSERT_TRUE(zd::content::registerCarTemplates(s.engine.resources(), ZD_ASSET_DIR));
        auto* ground = zd::GameObject::create("Ground");
        // The box is 1 m high, so with its centre at -0.5 its top lies at y = 0, and cars created
        // a little above that settle on it.
        ground->transform().setPosition(zd::vec3(0, -0.5f, 0));
        ground->addComponent<zd::BoxCollider>()->size = zd::vec3(200, 1, 200);
    }
    // A failed instantiate is recorded here but does not stop the test, so callers assert the
    // result before they use it.
    zd::GameObject* car(const std::string& name, zd::vec3 at) {
        auto* c = s.engine.resources().instantiate("Vehicles/" + name, at, zd::kIdentity);
        EXPECT_TRUE(c) << name;
        return c;
    }
    // Counts objects by name below a car. Those already marked for destruction are skipped, as
    // they can still be in the tree until the engine has stepped.
    static int childrenNamed(zd::GameObject& root, const std::string& name) {
        int n = 0;
        root.visit([&](const zd::GameObject& o) {
            n += o.name() == name && !o.destroyPending();
            return true;
        });
        return n;
    }

    TestServices s;
};

// Goes through every value of the car enum, so a new car without a template, the script or exactly
// one object for each of the three zones fails here under its own name.
TEST_F(ArenaCombatScene, EveryCarCarriesTheScriptAsleepAndOtherSessionsTakeItOff) {
    for (int i = 0; i < enumCount<Enums::Cars>(); ++i) {
        const std::string name(nameOf(Enums::Cars(i)));
        SCOPED_TRACE(name);
        // Cars from earlier passes stay in the scene, so they are placed 6 m apart to keep them
        // from touching.
        auto* c = car(name, zd::vec3(float(i) * 6, 1, 0));
        ASSERT_TRUE(c);
        auto* script = c->getComponent<ArenaPlayerScript>();
        ASSERT_TRUE(script);
        EXPECT_FALSE(script->enabled());
        for (const char* zone : {"Front", "Middle", "Back"}) EXPECT_EQ(childrenNamed(*c, zone), 1) << zone;
        ArenaPlayerScript::takeOffFrom(*c);
        // The component is gone after a step, so the lookup below has to wait for one.
        s.engine.step();
        EXPECT_FALSE(c->getComponent<ArenaPlayerScript>());
    }
}

// Both limits are strict: smoke starts below 30 and fire below 10. Counting the objects by name
// shows that an effect is made once; 35, 25, 20, 12 spends three steps below 30 and still leaves
// one smoke.
TEST_F(ArenaCombatScene, SmokeOnceBelowThirtyAndFireBelowTenOnEveryCopy) {
    struct Case {
        const char* what;
        std::vector<float> healths;
        int smoke, fire;
    };
    // The fourth row drops from 50 to 5 in a single step, which passes both limits at once and
    // must give both effects.
    const Case cases[] = {
        {"healthy", {100, 35}, 0, 0},
        {"35 to 25 smokes once", {35, 25, 20, 12}, 1, 0},
        {"then below 10 adds fire only", {35, 25, 9, 3}, 1, 1},
        {"straight below 10: fire and smoke", {50, 5, 2}, 1, 1},
        {"exactly 30 is not below", {30, 30}, 0, 0},
    };
    int checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* object = car("Dodge", zd::vec3(float(checked) * 8, 1, 20));
        ASSERT_TRUE(object);
        auto* role = object->addComponent<VehicleBehaviour>();
        auto* script = object->getComponent<ArenaPlayerScript>();
        // The script reads health through this role, so it is set before the script is switched
        // on; cars come with the script disabled.
        script->vehicleBehaviour = role;
        script->setEnabled(true);
        for (float h : c.healths) {
            role->setHealth(h);
            // A step after each value lets the script react to it before the next one replaces it.
            s.engine.step();
        }
        EXPECT_EQ(childrenNamed(*object, "DamageSmoke"), c.smoke);
        EXPECT_EQ(childrenNamed(*object, "DamageFire"), c.fire);
        EXPECT_EQ(script->smokeEffect() != nullptr, c.smoke > 0);
        ++checked;
    }
    EXPECT_EQ(checked, int(std::size(cases)));
}

TEST_F(ArenaCombatScene, SmokeThickensAndDarkensAsHealthFalls) {
    // At 35 the rate is zero, in line with the limit of 30; below that, 29, 15 and 1 must give
    // rising rates.
    EXPECT_EQ(ArenaCrashEffects::smokeRate(35), 0);
    EXPECT_LT(ArenaCrashEffects::smokeRate(29), ArenaCrashEffects::smokeRate(15));
    EXPECT_LT(ArenaCrashEffects::smokeRate(15), ArenaCrashEffects::smokeRate(1));
    auto* object = car("Dodge", zd::vec3(0, 1, 0));
    ASSERT_TRUE(object);
    auto* role = object->addComponent<VehicleBehaviour>();
    auto* script = object->getComponent<ArenaPlayerScript>();
    script->vehicleBehaviour = role;
    script->setEnabled(true);
    role->setHealth(28);
    s.engine.step();
    ASSERT_TRUE(script->smokeEffect());
    // Copies of the numbers, since the same effect is changed when health falls further. The red
    // channel is enough to compare how dark the smoke is.
    const float thinRate = script->smokeEffect()->rateOverTime, thinGrey = script->smokeEffect()->startColor.r;
    role->setHealth(4);
    s.engine.step();
    EXPECT_GT(script->smokeEffect()->rateOverTime, thinRate);
    EXPECT_LT(script->smokeEffect()->startColor.r, thinGrey);
}

// Calls the death effect and the wreck handling directly, without bringing health to zero first.
TEST_F(ArenaCombatScene, DeathBlowsUpTheCarAndTheWreckStaysStillAMomentBeforeItGoes) {
    auto* object = car("Dodge", zd::vec3(0, 1, 0));
    ASSERT_TRUE(object);
    auto* role = object->addComponent<VehicleBehaviour>();
    auto* script = object->getComponent<ArenaPlayerScript>();
    script->vehicleBehaviour = role;
    script->onDeath();
    ASSERT_TRUE(script->deathEffect());
    EXPECT_GT(script->deathEffect()->particleCount(), 0);
    // This reference turns empty once the car is destroyed, which is how the end of the wreck is
    // seen. The plain object pointer must not be used after that.
    zd::Ref<zd::GameObject> wreck = object;
    auto* body = object->getComponent<zd::Rigidbody>();
    // Gives the car speed just before it becomes a wreck. Unless leaveWreck stopped it, it would
    // slide far beyond the 0.05 m allowed below.
    body->setVelocity(zd::vec3(0, 0, 8));
    ArenaCrashEffects::leaveWreck(*object);
    s.runSeconds(ArenaCrashEffects::kWreckSeconds * 0.5);
    ASSERT_TRUE(wreck);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NEAR(object->transform().position().z, 0, 0.05f);
    // Completes the wreck's time and adds half a second, so the check does not fall on the exact
    // moment of removal.
    s.runSeconds(ArenaCrashEffects::kWreckSeconds * 0.5 + 0.5);
    EXPECT_FALSE(wreck);
}

// The detectors on the robot's zones write to its AIController: a flag while a barrier is touched,
// and the name of the zone that touches it. Both must clear when contact ends, or the robot would
// go on acting on an old contact.
TEST_F(ArenaCombatScene, TheRobotKnowsWhileItTouchesABarrierAndWithWhichZone) {
    auto* wall = zd::GameObject::create("Wall");
    wall->setTag(kBarrierTag);
    // The wall is 1 m thick, so its near face is at z = 5.5. It covers x from -10 to 10 and the
    // crate x from 20 to 40, so a car in front of one cannot touch the other.
    wall->transform().setPosition(zd::vec3(0, 1.5f, 6));
    wall->addComponent<zd::BoxCollider>()->size = zd::vec3(20, 3, 1);
    auto* crate = zd::GameObject::create("Crate"); // not a barrier: a car can push it
    crate->transform().setPosition(zd::vec3(30, 1.5f, 6));
    crate->addComponent<zd::BoxCollider>()->size = zd::vec3(20, 3, 1);
    auto* robot = car("Dodge", zd::vec3(0, 0.3f, 0));
    ASSERT_TRUE(robot);
    auto* ai = robot->addComponent<zd::AIController>();
    // The controller is disabled so that the test alone moves the car; the detectors still fill in
    // its fields.
    ai->setEnabled(false);
    addBarrierDetectors(*robot);
    auto* body = robot->getComponent<zd::Rigidbody>();
    s.runSeconds(0.5);
    EXPECT_FALSE(ai->barrierContact);
    EXPECT_EQ(ai->barrierZoneName, "");
    bool touched = false;
    for (int i = 0; i < 240 && !touched; ++i) {
        // Set again on every step so that friction and suspension do not slow the approach. The
        // vertical speed is kept, which leaves gravity and the springs to work. At 60 steps a
        // second, 240 steps at 4 m/s allow 16 m, well over the 5.5 m to the wall.
        body->setVelocity(zd::vec3(0, body->velocity().y, 4));
        s.engine.step();
        touched = ai->barrierContact;
    }
    ASSERT_TRUE(touched) << "the car never reached the wall";
    EXPECT_EQ(ai->barrierZoneName, "Front");
    // Taken away from the wall in one jump, so the flag has to fall because contact ended, not
    // because the car drove off.
    body->setPose(zd::vec3(0, 0.3f, -10), zd::kIdentity);
    body->setVelocity(zd::vec3(0));
    s.runSeconds(0.3);
    EXPECT_FALSE(ai->barrierContact);
    EXPECT_EQ(ai->barrierZoneName, "");
    // Against something that is no barrier the flags stay down.
    body->setPose(zd::vec3(30, 0.3f, 0), zd::kIdentity);
    // 120 steps at 4 m/s would cover 8 m, more than the distance to the crate. The checks are
    // inside the loop so that even a contact reported for one step is caught.
    for (int i = 0; i < 120; ++i) {
        body->setVelocity(zd::vec3(0, body->velocity().y, 4));
        s.engine.step();
        ASSERT_FALSE(ai->barrierContact);
        ASSERT_EQ(ai->barrierZoneName, "");
    }
}

// The zone is a 4 m cube around (0, 2, 0). The ball jumps from z = -20 into its middle and on to z
// = 20, so it is clearly outside, inside and outside again.
TEST_F(ArenaCombatScene, TheDistanceDetectorShowsItsFourObjectsWhileSomethingIsInside) {
    auto* zone = zd::GameObject::create("Detector");
    auto* trigger = zone->addComponent<zd::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = zd::vec3(4);
    zone->transform().setPosition(zd::vec3(0, 2, 0));
    auto* detector = zone->addComponent<DistanceDetector>();
    zd::GameObject* gui[4];
    for (int i = 0; i < 4; ++i) {
        gui[i] = zd::GameObject::create("GUI" + std::to_string(i));
        // Hidden beforehand, so an object found active later was shown by the detector.
        gui[i]->setActive(false);
    }
    detector->GUI = gui[0], detector->GUI2 = gui[1], detector->GUI3 = gui[2], detector->GUI4 = gui[3];
    auto* ball = zd::GameObject::create("Ball");
    ball->transform().setPosition(zd::vec3(0, 2, -20));
    ball->addComponent<zd::BoxCollider>()->size = zd::vec3(1);
    auto* body = ball->addComponent<zd::Rigidbody>();
    // Without gravity the ball stays at the zone's height between the jumps.
    body->setUseGravity(false);
    s.engine.step();
    // True when all four agree with the argument. allShown(false) therefore means that every one
    // is hidden, which is stricter than not all being shown.
    auto allShown = [&](bool on) {
        for (auto* g : gui)
            if (g->activeSelf() != on) return false;
        return true;
    };
    EXPECT_TRUE(allShown(false));
    body->setPose(zd::vec3(0, 2, 0), zd::kIdentity);
    // A few steps for the physics to report the entry to the detector.
    s.runSeconds(0.1);
    EXPECT_TRUE(allShown(true));
    body->setPose(zd::vec3(0, 2, 20), zd::kIdentity);
    s.runSeconds(0.1);
    EXPECT_TRUE(allShown(false));
    // One of the four missing: the detector leaves them all alone.
    detector->GUI3 = nullptr;
    // The ball enters again with the third link empty. The check below still looks at all four
    // objects, including the one no longer linked.
    body->setPose(zd::vec3(0, 2, 0), zd::kIdentity);
    s.runSeconds(0.1);
    EXPECT_TRUE(allShown(false));
}

} // namespace
} // namespace ZantorGames::test
