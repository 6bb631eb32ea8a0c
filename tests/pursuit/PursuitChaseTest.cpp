// A whole pursuit in the Game scene, headless: the car on its marker, the police sets,
// the level change and the lost run back to the garage.
#include "PursuitRunFixture.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/AIController.h"
#include "platform/vehicle/CarController.h"
#include "pursuit/PursuitLevelFailedPopUpScript.h"
#include "pursuit/PursuitLevelPassedPopUp.h"

#include <algorithm>

namespace ZantorGames::test {
namespace {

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
    EXPECT_TRUE(s.engine.runUntil([&] { return nearestPolice(*me) < std::min(start - 50, 40.0f); }, 40))
        << "the police came for a car that stood still";
    EXPECT_TRUE(s.engine.runUntil([] { return PolicePursuitManager::Instance().carHealth < 100; }, 60)) << "and hit it";
}

TEST_F(PursuitRunFixture, PassedLevelPaysShowsThePopUpAndSendsMorePolice) {
    startChase();
    const int money = PlayerModel::instance().money();
    run().timerTime = 0.001f;
    runSeconds(0.5f);
    EXPECT_EQ(run().currentLevel, 1);
    EXPECT_GT(PlayerModel::instance().money(), money);
    auto* popUp = zd::Engine::current().findObjectOfType<PursuitLevelPassedPopUp>();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->isVisible());
    EXPECT_EQ(textOf("levelText"), "Level 1");
    EXPECT_EQ(visibleStars(), 1);
    EXPECT_EQ(police().size(), 7u);
    runSeconds(8.5f);
    EXPECT_FALSE(popUp->isVisible()) << "the pop-up closes by itself";
}

TEST_F(PursuitRunFixture, ANewSetArrivesOneCarAFrameWithinAFractionOfASecond) {
    startChase();
    ASSERT_EQ(police().size(), 4u);
    run().timerTime = 0.001f;
    size_t before = police().size();
    int frames = 0;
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

TEST_F(PursuitRunFixture, WreckedRunShowsItsFiguresAndGoesBackToTheGarage) {
    type = Enums::PursuitType::Easy;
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
    for (auto* p : police()) EXPECT_EQ(p->getComponent<zd::AIController>(), nullptr) << "the police stop";
    ASSERT_TRUE(s.engine.runUntil(
        [this] {
            auto* scene = s.engine.scenes().activeScene();
            return scene && scene->name() == "Garage";
        },
        30));
    EXPECT_GT(std::get<float>(RecordsScript::Instance()(RecordsScript::RecordType::passedTime, PlayerModel::instance().selectedCar())), 0);
}

} // namespace
} // namespace ZantorGames::test
