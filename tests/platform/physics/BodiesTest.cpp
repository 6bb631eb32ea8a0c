#include "PhysicsFixture.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConvexCollider.h"

#include <cmath>
#include <cstring>

namespace zd::test {
namespace {

class Bodies : public PhysicsFixture {};

TEST_F(Bodies, FallingBodyFollowsGravityAndRestsOnGround) {
    ground();
    auto* b = box({0, 10, 0});
    simulate(0.5f);
    // Free fall: y = 10 - g t² / 2 ≈ 8.77 after 0.5 s.
    EXPECT_NEAR(b->transform().position().y, 10 - 0.5f * 9.81f * 0.25f, 0.15f);
    simulate(3);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(b->getComponent<Rigidbody>()->velocity()), 0.05f);
}

TEST_F(Bodies, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected; // velocity change of a 2 kg body after one push of 10 in one step
    };
    const Case cases[] = {
        {ForceMode::Force, 10 * 0.02f / 2},
        {ForceMode::Acceleration, 10 * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        auto* o = box({0, 50, 0}, 2);
        auto* rb = o->getComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->addForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << int(c.mode);
        GameObject::destroy(o);
        engine.step();
    }
}

TEST_F(Bodies, ForceAtOffsetSpinsTheBody) {
    auto* o = box({0, 50, 0}, 1);
    auto* rb = o->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->addForceAtPosition({0, 0, 10}, o->transform().position() + vec3(1, 0, 0), ForceMode::Impulse);
    // A push on +Z at +X turns the body about +Y... in either handedness the spin is about Y only.
    EXPECT_GT(std::abs(rb->angularVelocity().y), 1.0f);
    EXPECT_NEAR(rb->angularVelocity().x, 0, 1e-4f);
}

TEST_F(Bodies, KinematicBodyFollowsTransformAndPushesDynamicOnes) {
    ground();
    auto* pusher = box({-3, 0.5f, 0}, 10);
    auto* prb = pusher->getComponent<Rigidbody>();
    prb->setKinematic(true);
    auto* target = box({0, 0.5f, 0}, 1);
    for (int i = 0; i < 120; ++i) {
        pusher->transform().setPosition(pusher->transform().position() + vec3(0.05f, 0, 0));
        engine.step();
    }
    EXPECT_NEAR(pusher->transform().position().x, 3.0f, 1e-3f); // kinematic: exactly where the script put it
    EXPECT_GT(target->transform().position().x, 3.0f);         // pushed ahead of it
}

TEST_F(Bodies, SwitchingKinematicOnFreezesTheBody) {
    auto* o = box({0, 20, 0});
    simulate(0.5f);
    auto* rb = o->getComponent<Rigidbody>();
    rb->setKinematic(true);
    vec3 frozen = o->transform().position();
    simulate(1);
    EXPECT_EQ(o->transform().position(), frozen);
    EXPECT_EQ(rb->velocity(), vec3(0));
}

// A body that turns kinematic far from the world's origin (a wreck) or is built kinematic
// there must stand still for its neighbours, not sweep into them from the origin.
TEST_F(Bodies, AKinematicBodyFarOutDoesNotFlingWhatTouchesIt) {
    ground(0, 1000);
    struct Pair {
        const char* name;
        vec3 at;
        bool builtKinematic;
        GameObject* wreck = nullptr;
        GameObject* neighbour = nullptr;
    };
    Pair pairs[] = {{"switched to kinematic", {300, 0.5f, -250}, false}, {"built kinematic", {-280, 0.5f, 310}, true}};
    const vec3 beside(1.45f, 0, 0);
    for (auto& p : pairs) {
        p.wreck = box(p.at, 1500, vec3(2, 1, 4));
        if (p.builtKinematic) p.wreck->getComponent<Rigidbody>()->setKinematic(true);
        p.neighbour = box(p.at + beside, 1500, vec3(1, 1, 4));
    }
    simulate(0.5f);
    for (auto& p : pairs) p.wreck->getComponent<Rigidbody>()->setKinematic(true);
    float fastest[2] = {0, 0};
    for (int i = 0; i < 30; ++i) {
        engine.step();
        for (int k = 0; k < 2; ++k)
            fastest[k] = std::max(fastest[k], glm::length(pairs[k].neighbour->getComponent<Rigidbody>()->velocity()));
    }
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(pairs[k].name);
        EXPECT_LT(fastest[k], 1.0f);
        EXPECT_LT(glm::length(pairs[k].neighbour->transform().position() - (pairs[k].at + beside)), 0.5f);
    }
}

TEST_F(Bodies, TeleportBySettingTheTransform) {
    auto* o = box({0, 20, 0});
    simulate(0.2f);
    o->transform().setPosition({50, 5, 0});
    engine.step();
    EXPECT_NEAR(o->transform().position().x, 50, 1e-3f);
}

TEST_F(Bodies, ChildCollidersFormOneCompoundBody) {
    ground();
    auto* root = GameObject::create("Dumbbell");
    root->transform().setPosition({0, 3, 0});
    for (float x : {-2.0f, 2.0f}) {
        auto* end = GameObject::create("End", root);
        end->transform().setLocalPosition({x, 0, 0});
        end->addComponent<SphereCollider>()->radius = 0.5f;
    }
    auto* rb = root->addComponent<Rigidbody>();
    rb->setMass(5);
    ASSERT_EQ(rb->colliders().size(), 2u);
    simulate(3);
    // Resting on both spheres: level and 0.5 m up.
    EXPECT_NEAR(root->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(root->transform().up().y, 1.0f, 1e-2f);
}

TEST_F(Bodies, ConstraintsFreezeAxes) {
    auto* o = box({0, 20, 0});
    auto* rb = o->getComponent<Rigidbody>();
    rb->setConstraints(FreezePositionY | FreezeRotation);
    rb->addTorque({0, 0, 50}, ForceMode::Impulse);
    simulate(1);
    EXPECT_NEAR(o->transform().position().y, 20, 1e-3f);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0, 1e-4f);
}

TEST_F(Bodies, CapsuleAndConvexShapesRestAtTheirSize) {
    ground();
    auto* cap = GameObject::create("Capsule");
    cap->transform().setPosition({-5, 3, 0});
    auto* cc = cap->addComponent<CapsuleCollider>();
    cc->radius = 0.3f;
    cc->height = 2;
    cc->direction = 0; // lying along X so it cannot topple
    cap->addComponent<Rigidbody>();
    auto* hull = GameObject::create("Hull");
    hull->transform().setPosition({5, 3, 0});
    auto* cv = hull->addComponent<ConvexCollider>();
    for (float x : {-1.0f, 1.0f})
        for (float y : {-0.25f, 0.25f})
            for (float z : {-1.0f, 1.0f}) cv->vertices.push_back({x, y, z});
    hull->addComponent<Rigidbody>();
    simulate(3);
    EXPECT_NEAR(cap->transform().position().y, 0.3f, 0.06f);
    EXPECT_NEAR(hull->transform().position().y, 0.25f, 0.06f);
}

TEST_F(Bodies, InterpolatedBodyIsDrawnBetweenSteps) {
    auto* o = box({0, 100, 0});
    auto* rb = o->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    rb->setVelocity({10, 0, 0});
    float last = o->transform().position().x;
    for (int i = 0; i < 12; ++i) {
        engine.step();
        float x = o->transform().position().x;
        EXPECT_GE(x, last); // never jumps back
        last = x;
        EXPECT_LE(x, rb->position().x + 1e-4f); // drawn at or behind the physical pose
    }
    // 60 fps against 50 Hz steps: without interpolation some frames would repeat a pose.
    EXPECT_GT(last, 1.5f);
}

// A body at constant speed is drawn where game time says, one step behind: each frame it
// moves by speed times the frame's game time. The world here is added (on first use) after
// the engine has run a part step, and frames are shorter, longer and slower than a step.
TEST(PhysicsInterpolation, DrawnPoseFollowsTheEnginesRemainder) {
    struct Case {
        const char* name;
        double frameSeconds;
        float timeScale;
    };
    const Case cases[] = {{"60 fps", 1.0 / 60, 1}, {"144 fps", 1.0 / 144, 1}, {"30 fps", 1.0 / 30, 1},
                          {"slow motion", 1.0 / 60, 0.2f}};
    int checked = 0;
    for (const Case& c : cases) {
        auto clock = std::make_unique<SimulatedClock>(c.frameSeconds);
        SimulatedClock& sim = *clock;
        Engine e(EngineConfig{.clock = std::move(clock)});
        sim.setFrameSeconds(1.0 / 60);
        e.step(); // a remainder the world was not there to see
        sim.setFrameSeconds(c.frameSeconds);
        Time::setTimeScale(c.timeScale);
        PhysicsWorld::install(e);
        auto* o = GameObject::create("Box");
        o->transform().setPosition({0, 100, 0});
        o->addComponent<BoxCollider>();
        auto* rb = o->addComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->interpolation = RigidbodyInterpolation::Interpolate;
        rb->setVelocity({10, 0, 0});
        for (int i = 0; i < 20; ++i) e.step(); // under way
        for (int i = 0; i < 40; ++i) {
            const float before = o->transform().position().x;
            e.step();
            const float moved = o->transform().position().x - before;
            EXPECT_NEAR(moved, 10 * Time::deltaTime(), 1e-3f) << c.name << ", frame " << i;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 4 * 40);
}

TEST(PhysicsDeterminism, SameInputGivesTheSameStateHash) {
    auto run = [] {
        Engine e;
        PhysicsWorld::install(e);
        auto* g = GameObject::create("Ground");
        g->transform().setPosition({0, -0.5f, 0});
        g->addComponent<BoxCollider>()->size = {100, 1, 100};
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 20; ++i) {
            auto* o = GameObject::create("B");
            o->transform().setPosition({float(i % 4) * 0.7f, 2.0f + i * 1.1f, float(i / 4) * 0.3f});
            o->transform().setEulerAngles({float(i) * 7, float(i) * 13, 0});
            o->addComponent<BoxCollider>();
            bodies.push_back(o->addComponent<Rigidbody>());
        }
        e.runFrames(300);
        uint64_t h = 1469598103934665603ull;
        for (auto* b : bodies) {
            vec3 p = b->transform().position();
            for (float f : {p.x, p.y, p.z}) {
                uint32_t bits;
                std::memcpy(&bits, &f, 4);
                h = (h ^ bits) * 1099511628211ull;
            }
        }
        return h;
    };
    uint64_t first = run();
    EXPECT_EQ(run(), first);
}

} // namespace
} // namespace zd::test
