// The character templates: one pair per character, distinct figures on the
// character layer, breathing when idle, walking from the axes; the session's
// figure stands on the ground and walks into walls instead of through them.
#include "content/characters/CharacterLooks.h"
#include "content/characters/CharacterTemplates.h"
#include "garage/characters/CharacterAnimator.h"
#include "garage/characters/PlayerAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <set>

namespace ZantorGames::test {
namespace {

using zd::content::characterLooks;

/// Counts the trigger volumes its character walks into and out of.
class TriggerProbe : public zd::Component {
public:
    int entered = 0, left = 0;
    void onTriggerEnter(zd::Collider&) override { ++entered; }
    void onTriggerExit(zd::Collider&) override { ++left; }
};

// Builds templates on a bare engine with physics but without scenes or flow, so a test adds the
// floor, walls or triggers it needs.
class CharacterTemplates : public ::testing::Test {
protected:
    CharacterTemplates() {
        zd::PhysicsWorld::install(engine);
        zd::content::registerCharacterTemplates(engine.resources());
    }
    // Injected axes belong to the shared input system and keep their value until cleared; left
    // set, the next test's figure would start walking by itself.
    ~CharacterTemplates() override {
        zd::Input::clearInjectedAxis("Vertical");
        zd::Input::clearInjectedAxis("Horizontal");
    }
    zd::GameObject* make(const std::string& path, zd::vec3 at = zd::vec3(0)) {
        return engine.resources().instantiate(path, at, zd::quat(1, 0, 0, 0));
    }
    // The path is relative to the root, and a part that does not exist gives null. The tests use
    // the result unchecked, so renaming a part in the template breaks them here.
    static zd::GameObject* child(zd::GameObject* root, const char* path) {
        auto* t = root->transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    void ground() {
        auto* floor = zd::GameObject::create("floor");
        // The box is one unit thick and centred at -0.5, which puts its top exactly at height 0.
        floor->transform().setPosition(zd::vec3(0, -0.5f, 0));
        floor->addComponent<zd::BoxCollider>()->size = zd::vec3(100, 1, 100);
    }
    zd::Engine engine;
};

TEST_F(CharacterTemplates, EveryCharacterHasBothTemplatesNamedAfterItOnTheCharacterLayer) {
    ASSERT_GE(characterLooks().size(), 5u);
    for (auto& look : characterLooks()) {
        // The plain name is the garage figure, the one ending in _Game is the session's figure.
        // Both must produce an object with the bare character name, since that name is how figures
        // are found.
        for (const std::string& path : {"Characters/" + look.name, "Characters/" + look.name + "_Game"}) {
            SCOPED_TRACE(path);
            auto* c = make(path);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->name(), look.name);
            EXPECT_NE(c->getComponent<zd::CapsuleCollider>(), nullptr);
            EXPECT_NE(c->getComponent<PlayerAnimation>(), nullptr);
            c->visit([](const zd::GameObject& o) {
                // The visited parts are checked as well as the root, because a ray limited to the
                // character layer ignores anything on another one.
                EXPECT_EQ(o.layer(), zd::Layers::Character) << o.name();
                return true;
            });
        }
    }
    // Spelled out in full, so that a change to the naming scheme is noticed even if the loop above
    // would follow it.
    EXPECT_TRUE(engine.resources().hasTemplate("Characters/Nelly"));
    EXPECT_TRUE(engine.resources().hasTemplate("Characters/Nelly_Game"));
}

TEST_F(CharacterTemplates, FiguresDifferInColoursAndProportions) {
    // One list of numbers per character: three colour channels for each mesh, then the capsule
    // height and the sideways offset of the left arm. The set drops equal lists, so its size
    // matches the number of characters only if no two are alike. One differing number is enough.
    std::set<std::vector<float>> signatures;
    for (auto& look : characterLooks()) {
        auto* c = make("Characters/" + look.name);
        std::vector<float> sig;
        for (auto* r : c->getComponentsInChildren<zd::MeshRenderer>()) {
            auto col = r->material->color;
            sig.insert(sig.end(), {col.r, col.g, col.b});
        }
        sig.push_back(c->getComponent<zd::CapsuleCollider>()->height);
        sig.push_back(child(c, "Figure/Body/ArmLeft")->transform().localPosition().x);
        EXPECT_GT(c->getComponentsInChildren<zd::MeshRenderer>().size(), 12u) << look.name;
        signatures.insert(sig);
    }
    EXPECT_EQ(signatures.size(), characterLooks().size());
}

TEST_F(CharacterTemplates, TheRayOfTheSelectionHitsTheFigureByName) {
    auto* c = make("Characters/Aiko", zd::vec3(2, 0, -3));
    engine.step();
    zd::RaycastHit hit;
    // The ray runs along x at height 1 from x = -3 towards the figure at x = 2 and may hit the
    // character layer only.
    ASSERT_TRUE(zd::Physics::raycast(zd::vec3(-3, 1, -3), zd::vec3(1, 0, 0), hit, 200, 1u << zd::Layers::Character));
    // The hit must be the root itself and not a body part, because the root carries the
    // character's name.
    EXPECT_EQ(&hit.collider->gameObject(), c);
    // The same ray limited to the car layer finds nothing, which shows that the mask decides and
    // not just the direction.
    EXPECT_FALSE(zd::Physics::raycast(zd::vec3(-3, 1, -3), zd::vec3(1, 0, 0), hit, 200, 1u << zd::Layers::Car));
}

TEST_F(CharacterTemplates, StandingFiguresBreatheWithoutMoving) {
    auto* c = make("Characters/Nelly");
    auto* body = child(c, "Figure/Body");
    // An ordered set, so its first and last entries are the lowest and highest position and its
    // size is the number of distinct ones.
    std::set<float> heights;
    for (int f = 0; f < 120; ++f) {
        engine.step();
        heights.insert(body->transform().localPosition().y);
    }
    // Over 120 frames a still body would give one height, and a jerky one just a few.
    EXPECT_GT(heights.size(), 20u) << "the idle moves";
    EXPECT_LT(*heights.rbegin() - *heights.begin(), 0.03f) << "but only a breath";
    // Only the body part may move; the root, which carries the collider, stays exactly where it
    // was.
    EXPECT_EQ(c->transform().position(), zd::vec3(0));
}

TEST_F(CharacterTemplates, TheVerticalAxisWalksTheGarageFigureForwardAndSwingsItsLegs) {
    auto* c = make("Characters/Marcus");
    engine.step();
    // The value stays in force for the frames that follow, like a stick held forward.
    zd::Input::injectAxis("Vertical", 1);
    float widest = 0;
    for (int f = 0; f < 60; ++f) {
        engine.step();
        // Turns a vector that points down the leg. Its z part is the sine of the swing angle, so
        // it grows the same way for a swing forward or back once the sign is dropped.
        const zd::vec3 down = child(c, "Figure/LegLeft")->transform().localRotation() * zd::vec3(0, -1, 0);
        widest = std::max(widest, std::abs(down.z));
    }
    EXPECT_GT(c->transform().position().z, 0.5f);
    EXPECT_NEAR(c->transform().position().x, 0, 1e-3);
    // The sine of 15 degrees is about 0.26. The widest swing counts, since the leg also passes
    // through the middle.
    EXPECT_GT(widest, std::sin(glm::radians(15.0f))) << "the legs swing while walking";
    EXPECT_GT(c->getComponent<CharacterAnimator>()->walkBlend(), 0.9f);
}

TEST_F(CharacterTemplates, TheGarageFigureWalkingThroughATriggerIsSeenEnteringAndLeaving) {
    auto* circle = zd::GameObject::create("displayCircle");
    circle->setLayer(zd::Layers::DisplayCircle);
    circle->transform().setPosition(zd::vec3(0, 0.5f, 2));
    // Together with the position this fills z from 1.5 to 2.5, right across the path of a figure
    // walking forward from the origin.
    auto* volume = circle->addComponent<zd::BoxCollider>();
    volume->size = zd::vec3(2, 1, 1);
    volume->isTrigger = true;
    auto* c = make("Characters/Nelly");
    auto* probe = c->addComponent<TriggerProbe>();
    engine.step();
    zd::Input::injectAxis("Vertical", 1);
    // The result is not looked at: if three seconds pass without an entry, the count below fails.
    engine.runUntil([&] { return probe->entered > 0; }, 3);
    // Exactly one entry, as standing inside must not be reported again in later frames.
    EXPECT_EQ(probe->entered, 1);
    EXPECT_EQ(probe->left, 0);
    // The far side of the volume is at 2.5, so at 4 the figure's capsule is well clear of it.
    engine.runUntil([&] { return c->transform().position().z > 4; }, 3);
    // Gives the exit event time to arrive.
    engine.runFrames(2);
    EXPECT_EQ(probe->left, 1);
}

TEST_F(CharacterTemplates, TheSessionFigureStandsOnTheGroundAndStopsAtAWall) {
    ground();
    auto* wall = zd::GameObject::create("wall");
    wall->transform().setPosition(zd::vec3(0, 1, 3));
    // With a depth of 0.4 around z = 3, the face towards the figure is at 2.8.
    wall->addComponent<zd::BoxCollider>()->size = zd::vec3(6, 2, 0.4f);
    // Starts half a unit above the floor, so it has to fall and land before it walks.
    auto* c = make("Characters/Viktor_Game", zd::vec3(0, 0.5f, 0));
    engine.runFrames(90);
    EXPECT_NEAR(c->transform().position().y, 0, 0.05f) << "fell onto the floor";
    zd::Input::injectAxis("Vertical", 1);
    // Four seconds at 60 frames a second, so the figure goes on pushing long after it reached the
    // wall.
    engine.runFrames(240);
    const auto p = c->transform().position();
    EXPECT_GT(p.z, 2.0f) << "walked up to the wall";
    // The position is the figure's middle, so it has to stop at least 0.29 before the face at 2.8,
    // that is below 2.51.
    EXPECT_LT(p.z, 2.8f - 0.29f) << "and not through it";
    EXPECT_NEAR(p.y, 0, 0.05f);
    const auto up = c->transform().up();
    // Pushing against the wall for so long must not tip the body over.
    EXPECT_NEAR(up.y, 1, 1e-3) << "stays upright";
}

} // namespace
} // namespace ZantorGames::test
