// The hunting driver in a physics scene: it lines up on a standing car's side or rear,
// rams it, backs off and comes again; it finds its way round a wall and gets back on its
// wheels after landing on its roof.
#include "CarFixture.h"

#include "platform/core/Transform.h"
#include "platform/vehicle/AIController.h"

namespace zd::test {
namespace {

class AIHunt : public CarFixture {
protected:
    AIController* hunter(CarController* c, CarController* prey) {
        auto* ai = c->gameObject().addComponent<AIController>();
        ai->navigationMode = AIController::NavigationMode::Hunt;
        ai->targetTag.clear();
        ai->target = &prey->gameObject();
        return ai;
    }
    /// A parked car; the first car built gets the player's input, so that one is the hunter.
    CarController* parked(vec3 at, float headingDegrees) {
        auto* c = car(at);
        c->rigidbody()->setPose(at, glm::angleAxis(glm::radians(headingDegrees), vec3(0, 1, 0)));
        c->handbrakeInput = 1;
        return c;
    }
};

struct StandingCase {
    const char* name;
    float heading; ///< of the standing car; 0 faces away from the hunter, 180 faces it
};

TEST_F(AIHunt, RamsAStandingCarOnItsSideOrRearAndBacksOffForTheNextRun) {
    const StandingCase cases[] = {{"facing away", 0}, {"facing the hunter", 180}, {"side on", 90}};
    ground();
    int ran = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case on its own stretch of the ground, far from the last one's cars.
        const float x = 300.0f * float(ran);
        auto* bot = car({x, 0.6f, 0});
        PlayerDriver::handTo(nullptr);
        auto* prey = parked({x, 0.6f, 45}, k.heading);
        auto* ai = hunter(bot, prey);
        float hitAt = -1;
        vec3 relAtHit(0);
        const float t = driveUntil([&] {
            if (ai->targetHits() > 0 && hitAt < 0) {
                hitAt = 0;
                const Transform& p = prey->transform();
                relAtHit = glm::normalize(vec3(bot->transform().position() - p.position()) * vec3(1, 0, 1));
                relAtHit = glm::inverse(p.rotation()) * relAtHit;
            }
            return hitAt >= 0;
        }, 30);
        ASSERT_GE(hitAt, 0) << "no ram within " << t << " s";
        RecordProperty(std::string("first_ram_seconds_") + std::to_string(ran), std::to_string(t));
        // The front of the standing car is its +z; a hit from there is head-on.
        EXPECT_LT(relAtHit.z, 0.6f) << "rammed head-on (hunter at " << relAtHit.x << ", " << relAtHit.z << " in its frame)";
        EXPECT_EQ(ai->huntPhase(), AIController::HuntPhase::BackOff);
        bool reversed = false;
        driveUntil([&] {
            reversed = reversed || bot->forwardSpeed < -2;
            return reversed;
        }, 3);
        EXPECT_TRUE(reversed) << "did not back off after the hit";
        driveUntil([&] { return ai->targetHits() > 1; }, 30);
        EXPECT_GT(ai->targetHits(), 1) << "never came back for a second run";
        ai->setEnabled(false);
        ++ran;
    }
    EXPECT_EQ(ran, 3);
}

TEST_F(AIHunt, FindsItsWayRoundAWallToTheCarBehindIt) {
    ground();
    auto* wall = GameObject::create("Wall");
    wall->transform().setPosition({0, 1.5f, 14});
    wall->addComponent<BoxCollider>()->size = {24, 3, 1};
    auto* bot = car({0, 0.6f, 0});
    PlayerDriver::handTo(nullptr);
    auto* prey = parked({0, 0.6f, 40}, 0);
    auto* ai = hunter(bot, prey);
    const float t = driveUntil([&] { return ai->targetHits() > 0; }, 40);
    RecordProperty("first_ram_seconds", std::to_string(t));
    EXPECT_GT(ai->targetHits(), 0) << "stuck behind the wall at z " << bot->transform().position().z;
}

TEST_F(AIHunt, BacksOffAWallItDroveInto) {
    ground();
    auto* wall = GameObject::create("Wall");
    wall->transform().setPosition({0, 1.5f, 10});
    wall->addComponent<BoxCollider>()->size = {200, 3, 1};
    auto* bot = car({0, 0.6f, 0});
    PlayerDriver::handTo(nullptr);
    auto* prey = parked({0, 0.6f, 40}, 0);
    auto* ai = hunter(bot, prey);
    ai->obstacleMask = 0; // blind: it has to hit the wall and notice
    bool reversed = false;
    float closest = 1e9f;
    driveUntil([&] {
        closest = std::min(closest, 10 - bot->transform().position().z);
        reversed = reversed || (closest < 4 && ai->isReversing() && bot->forwardSpeed < -2);
        return reversed;
    }, 15);
    EXPECT_TRUE(reversed) << "closest " << closest << " m from the wall";
}

TEST_F(AIHunt, ACarOnItsRoofIsSetBackOnItsWheels) {
    ground();
    auto* bot = car({0, 2.0f, 0});
    PlayerDriver::handTo(nullptr);
    auto* prey = parked({0, 0.6f, 40}, 0);
    bot->rigidbody()->setPose({0, 2.0f, 0}, glm::angleAxis(glm::radians(180.0f), vec3(0, 0, 1)));
    auto* ai = hunter(bot, prey);
    settle(1);
    EXPECT_EQ(ai->flipResets(), 0) << "set back before it had lain there a while";
    driveUntil([&] { return ai->flipResets() > 0; }, 5);
    EXPECT_EQ(ai->flipResets(), 1);
    settle(0.5f);
    EXPECT_GT(bot->transform().up().y, 0.9f);
}

} // namespace
} // namespace zd::test
