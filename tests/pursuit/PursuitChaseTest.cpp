// A whole pursuit in the Game scene, headless: the car on its marker, the police sets,
// the level change and the lost run back to the garage.
#include "PursuitRunFixture.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/AIController.h"
#include "platform/vehicle/CarController.h"
#include "pursuit/PoliceChaseTactics.h"
#include "pursuit/PursuitLevelFailedPopUpScript.h"
#include "pursuit/PursuitLevelPassedPopUp.h"

#include <algorithm>

namespace ZantorGames::test {
namespace {

// Straight-line distance to the closest object tagged Police. With none in the scene it returns
// 1e9, so a wait for "close enough" times out instead of passing.
float nearestPolice(const zd::GameObject& car) {
    float best = 1e9f;
    for (auto* p : zd::Engine::current().findAllWithTag("Police"))
        best = std::min(best, glm::length(p->transform().position() - car.transform().position()));
    return best;
}

std::string textOf(const char* name) {
    auto* object = zd::GameObject::find(name);
    auto* text = object ? object->getComponent<zd::Text>() : nullptr;
    return text ? text->text : "<none>";
}

// Returns -1 when the stars group is missing, which keeps that apart from a group with no star
// lit. Each star's own active flag is counted, whether or not its parent is shown.
int visibleStars() {
    auto* stars = zd::GameObject::find("stars");
    if (!stars) return -1;
    int n = 0;
    for (auto* star : stars->transform().children()) n += star->gameObject().activeSelf();
    return n;
}

TEST_F(PursuitRunFixture, HardChaseStartsUprightWithFourPoliceThatCloseIn) {
    startChase();
    auto* me = GameScript::instance()->playerCar();
    ASSERT_NE(me, nullptr);
    EXPECT_GT(me->transform().up().y, 0.95f) << "the car stands on its wheels";
    EXPECT_EQ(textOf("levelText"), "Level 0");
    EXPECT_EQ(visibleStars(), 0);
    const auto cars = police();
    ASSERT_EQ(cars.size(), 4u);
    for (auto* p : cars) {
        auto* ai = p->getComponent<zd::AIController>();
        ASSERT_NE(ai, nullptr);
        EXPECT_TRUE(ai->isActiveAndEnabled()) << p->name();
        EXPECT_EQ(ai->navigationMode, zd::AIController::NavigationMode::ChaseTarget);
    }
    const float start = nearestPolice(*me);
    // Police must both gain 50 units and come within 40: from 200 away the limit is 40, from 70
    // away it is 20. A start nearer than 50 would make the limit negative and the wait could not
    // succeed.
    EXPECT_TRUE(s.engine.runUntil([&] { return nearestPolice(*me) < std::min(start - 50, 40.0f); }, 40))
        << "the police came for a car that stood still";
    EXPECT_TRUE(s.engine.runUntil([] { return PolicePursuitManager::Instance().carHealth < 100; }, 60)) << "and hit it";
}

TEST_F(PursuitRunFixture, PassedLevelPaysShowsThePopUpAndSendsMorePolice) {
    startChase();
    const int money = PlayerModel::instance().money();
    // Leaves the level almost no time, so it counts as passed at once instead of after its full
    // length.
    run().timerTime = 0.001f;
    runSeconds(0.5f);
    EXPECT_EQ(run().currentLevel, 1);
    EXPECT_GT(PlayerModel::instance().money(), money);
    auto* popUp = zd::Engine::current().findObjectOfType<PursuitLevelPassedPopUp>();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->isVisible());
    EXPECT_EQ(textOf("levelText"), "Level 1");
    EXPECT_EQ(visibleStars(), 1);
    // The four of the first hard set plus three for the level just passed.
    EXPECT_EQ(police().size(), 7u);
    runSeconds(8.5f);
    EXPECT_FALSE(popUp->isVisible()) << "the pop-up closes by itself";
}

// Steps frame by frame and compares the count with the previous frame's, so two police created in
// the same frame are caught even if the total comes out right.
TEST_F(PursuitRunFixture, ANewSetArrivesOneCarAFrameWithinAFractionOfASecond) {
    startChase();
    ASSERT_EQ(police().size(), 4u);
    run().timerTime = 0.001f;
    size_t before = police().size();
    int frames = 0;
    // The frame cap ends the loop when the set never completes; the count check after it then
    // reports the failure.
    while (police().size() < 7 && frames < 60) {
        s.engine.step();
        ++frames;
        const size_t now = police().size();
        EXPECT_LE(now, before + 1) << "several police made in frame " << frames;
        before = now;
    }
    EXPECT_EQ(police().size(), 7u);
    EXPECT_LE(float(frames) * zd::Time::deltaTime(), 0.3f) << "the set took " << frames << " frames";
    for (auto* p : police()) EXPECT_NE(p->getComponent<zd::AIController>(), nullptr) << p->name();
}

TEST_F(PursuitRunFixture, ABigPackBoxesAStandingCarInWithoutPilingOntoIt) {
    startChase();
    auto* me = GameScript::instance()->playerCar();
    ASSERT_NE(me, nullptr);
    // Four passed levels bring three police each: 4 + 4 * 3 = 16. The half second after each pass
    // gives its set time to arrive before the next level ends.
    for (int level = 0; level < 4; ++level) {
        run().timerTime = 0.001f;
        runSeconds(0.5f);
    }
    ASSERT_EQ(police().size(), 16u);
    const float ramming = PoliceChaseTactics{}.rammingDistance;
    int mostNear = 0, samples = 0;
    float piledPairs = 0;
    for (float t = 0; t < 40; t += 0.5f) {
        // Health and timer are topped up before every half second. Without this the pack would
        // wreck the car and end the run, or a passed level would add police and change the size of
        // the pack.
        run().carHealth = 100;
        run().timerTime = 1000;
        runSeconds(0.5f);
        // The first 20 seconds are simulated but not counted, which leaves 40 samples of the 80
        // half-second rounds.
        if (t < 20) continue; // the pack on its way
        const auto cars = police();
        int near = 0;
        for (size_t i = 0; i < cars.size(); ++i) {
            near += glm::length(cars[i]->transform().position() - me->transform().position()) < ramming;
            // Two police this close are on top of or jammed into each other.
            for (size_t j = i + 1; j < cars.size(); ++j)
                piledPairs += glm::length(cars[i]->transform().position() - cars[j]->transform().position()) < 4 ? 1.0f : 0.0f;
        }
        // Keeps the best single sample, so at least half of the 16 have to be near at the same
        // moment, though not all the time.
        mostNear = std::max(mostNear, near);
        ++samples;
    }
    EXPECT_GE(mostNear, 8) << "the pack never gathered round the car";
    // An average per sample: 16 cars form 120 pairs, and three of them may be closer than 4 units
    // at a time. Brief contact is therefore allowed, a lasting heap is not.
    EXPECT_LE(piledPairs / float(samples), 3.0f) << "the police pile up on one another";
}

TEST(PoliceChaseTacticsRing, TheFirstPlacesBlockTheRoadAheadAndBehindAndNoTwoShareOne) {
    const zd::vec3 forward(0, 0, 1), right(1, 0, 0);
    const zd::vec3 ahead = PoliceChaseTactics::ringOffset(0, forward, right, 10);
    EXPECT_NEAR(ahead.z, 10, 1e-4f) << "the first holder stands in the way ahead";
    EXPECT_NEAR(PoliceChaseTactics::ringOffset(1, forward, right, 10).z, -10, 1e-4f) << "the second one behind";
    // Compares each pair of the first 19 places once, 171 in all, on a ring of radius 10. More
    // than 3 units must separate any two.
    for (int a = 0; a < 19; ++a)
        for (int b = a + 1; b < 19; ++b)
            EXPECT_GT(glm::length(PoliceChaseTactics::ringOffset(a, forward, right, 10) -
                                  PoliceChaseTactics::ringOffset(b, forward, right, 10)),
                      3.0f)
                << a << " and " << b << " hold the same place";
    // Only the lowest places ram; from rammersAtOnce on, a holder keeps to its place.
    for (int n = 0; n < 6; ++n) EXPECT_EQ(PoliceChaseTactics::rams(n), n < PoliceChaseTactics::rammersAtOnce) << n;
}

TEST_F(PursuitRunFixture, WreckedRunShowsItsFiguresAndGoesBackToTheGarage) {
    type = Enums::PursuitType::Easy;
    // SetUp has already copied Hard into GameManager, so changing the fixture's field alone would
    // not reach it. Both have to agree before the chase starts.
    GameManager::Instance().pursuitType = type;
    startChase();
    ASSERT_EQ(police().size(), 1u);
    run().carHealth = 0;
    runSeconds(1);
    EXPECT_TRUE(car()->rigidbody()->isKinematic()) << "the wreck stays where it is";
    auto* popUp = zd::Engine::current().findObjectOfType<PursuitLevelFailedPopUpScript>();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->isVisible());
    EXPECT_EQ(textOf("policeCarsCount"), "1");
    EXPECT_EQ(textOf("level"), "0");
    // The police objects stay in the scene with their tag; only their controller is gone.
    for (auto* p : police()) EXPECT_EQ(p->getComponent<zd::AIController>(), nullptr) << "the police stop";
    // Nobody taps the pop-up here, so the return to the garage has to happen by itself.
    ASSERT_TRUE(s.engine.runUntil(
        [this] {
            auto* scene = s.engine.scenes().activeScene();
            return scene && scene->name() == "Garage";
        },
        30));
    // The record is a variant, and std::get<float> throws if it holds another type.
    EXPECT_GT(std::get<float>(RecordsScript::Instance()(RecordsScript::RecordType::passedTime, PlayerModel::instance().selectedCar())), 0);
}

} // namespace
} // namespace ZantorGames::test
