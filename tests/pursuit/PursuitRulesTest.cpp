// The run's rules: police counts, levels, bonuses, records, damage, repairs and the display's health bar.
#include "PursuitRulesFixture.h"

#include "flow/FlowLinks.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <map>
#include <tuple>
#include "pursuit/DamageCollisionScript.h"
#include "pursuit/HealthItemScript.h"
#include "pursuit/PursuitSetUp.h"
#include "session/HealthSlider.h"

namespace ZantorGames::test {
namespace {

using P = Enums::PursuitType;

// Each type has a first set and a size for later sets: Easy 1 and 1, Normal 1 and 2, Hard 4 and 3.
// Six later sets give level 6 its count, for Hard 4 + 6 * 3 = 22.
TEST(PursuitPoliceCounts, ByDifficultyAndLevelMatchWhatTheSetsSpawn) {
    struct Case {
        P type;
        int level0, level6;
    };
    const Case cases[] = {{P::Easy, 1, 7}, {P::Normal, 1, 13}, {P::Hard, 4, 22}};
    for (const Case& c : cases) {
        EXPECT_EQ(PolicePursuitManager::policeCarsAt(c.type, 0), c.level0) << nameOf(c.type);
        EXPECT_EQ(PolicePursuitManager::policeCarsAt(c.type, 6), c.level6) << nameOf(c.type);
        // The first set, then one later set per passed level, add up to the count the run reports.
        int spawned = PursuitSetUp::policeCarsPerSet(c.type, false);
        // Compares before adding, so at level n the sum holds the first set and n later ones. It
        // ties the count the run reports to the sets PursuitSetUp makes; changing one without the
        // other fails here.
        for (int level = 0; level <= 6; ++level) {
            EXPECT_EQ(PolicePursuitManager::policeCarsAt(c.type, level), spawned) << nameOf(c.type) << " level " << level;
            spawned += PursuitSetUp::policeCarsPerSet(c.type, true);
        }
    }
    // A type outside the three above counts no police instead of falling into one of their cases.
    EXPECT_EQ(PolicePursuitManager::policeCarsAt(static_cast<P>(7), 3), 0);
}

// Fractions are cut off, not rounded, so 59.9 stays at 00:59. Minutes are padded to two digits but
// never carried into hours: 6000 seconds read 100:00.
TEST(PursuitFormat, TimeIsWholeMinutesAndSeconds) {
    const std::pair<float, const char*> cases[] = {{125, "02:05"}, {59.9f, "00:59"}, {600, "10:00"}, {6000, "100:00"}, {0, "00:00"}};
    for (auto& [seconds, text] : cases) EXPECT_EQ(PolicePursuitManager::formatTime(seconds), text) << seconds;
}

// The fields are filled with leftovers first, so the checks show that init() clears them and not
// merely that they start out clean. The timer's 10 is the first entry of the fixture's level
// table.
TEST_F(PursuitRulesFixture, InitStartsAFreshRunForTheSelectedCar) {
    run().carHealth = 12;
    run().currentLevel = 4;
    run().earnedMoney = 900;
    run().passedDistance = 4000;
    run().lastPosition = {1, 2, 3};
    run().init();
    EXPECT_EQ(run().currentCarName, "Gle");
    ASSERT_NE(run().currentPursuitLevel(), nullptr);
    EXPECT_EQ(run().currentLevel, 0);
    EXPECT_EQ(run().carHealth, 100);
    EXPECT_EQ(run().earnedMoney, 0);
    EXPECT_EQ(run().timerTime, 10);
    EXPECT_EQ(run().passedDistance, 0) << "the last run's distance does not count";
    EXPECT_EQ(run().lastPosition, zd::vec3(1, 2, 3)) << "the session placed the car before the run began";
}

// The fixture's table has a row for Gle only, so the lookup for Tesla finds nothing and the level
// pointer stays null.
TEST_F(PursuitRulesFixture, CarWithoutLevelsStartsNoTimedRunAndSaysSo) {
    PlayerModel::instance().setSelectedCar(Enums::Cars::Tesla);
    run().init();
    EXPECT_EQ(run().currentPursuitLevel(), nullptr);
    EXPECT_EQ(run().timerTime, 0);
    run().passedLevel(); // no table: nothing paid, nothing read past the end
    EXPECT_EQ(moneyEarned(), 0);
}

// No engine step runs, so every change comes from passedLevel() itself. It books the finished
// level, 10 seconds and a bonus of 100, then moves on to level 1 and loads that level's 20 seconds
// into the timer. Normal has 1 + 2 = 3 police by then.
TEST_F(PursuitRulesFixture, PassingLevelZeroOnNormalPaysAndArmsTheNextLevel) {
    gm().pursuitType = P::Normal;
    run().init();
    int raised = 0;
    auto link = GameScript::enterNewLevelAction().subscribe([&] { ++raised; });
    run().passedLevel();
    EXPECT_EQ(run().currentLevel, 1);
    EXPECT_EQ(run().CurrentStarCount(), 1);
    EXPECT_EQ(run().CurrentPoliceCarsCount(), 3);
    EXPECT_EQ(run().passedTime, 10);
    EXPECT_EQ(run().timerTime, 20);
    EXPECT_EQ(run().earnedMoney, 100);
    EXPECT_EQ(moneyEarned(), 100) << "the bonus is paid into the profile at once";
    EXPECT_EQ(raised, 1);
}

// The table has seven times but only six bonuses, so level 6 has none of its own. Each further
// pass there uses entry 5 for what it books, 600 and 60 seconds, while the timer is loaded from
// entry 6 with 70.
TEST_F(PursuitRulesFixture, TheTopLevelRepeatsTheBonusOfTheOneBelow) {
    run().init();
    for (int i = 0; i < 6; ++i) run().passedLevel();
    ASSERT_EQ(run().currentLevel, 6);
    const int before = run().earnedMoney;
    const float timeBefore = run().passedTime;
    run().passedLevel();
    run().passedLevel();
    EXPECT_EQ(run().currentLevel, 6);
    EXPECT_EQ(run().earnedMoney - before, 2 * 600);
    EXPECT_EQ(run().passedTime - timeBefore, 2 * 60);
    EXPECT_EQ(run().timerTime, 70);
}

TEST_F(PursuitRulesFixture, FinishedRunKeepsOnlyTheRecordsItBeat) {
    gm().pursuitType = P::Hard;
    auto& records = RecordsScript::Instance();
    using Type = RecordsScript::RecordType;
    // Planted as an older, better record. The other records have no earlier value in this store,
    // so the run beats them.
    records.set(Type::passedTime, Enums::Cars::Gle, 500.0f);
    run().init();
    run().passedLevel();
    // Set after passedLevel(), which adds the level's own 10 seconds to the time.
    run().passedTime = 42;
    run().passedDistance = 2000; // 5 km
    int deaths = 0;
    auto link = FlowLinks::levelFailedAction().answer([&] { ++deaths; });
    run().finishGame();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(records(Type::passedTime, Enums::Cars::Gle), RecordsScript::Value(500.0f)) << "a shorter run keeps the record";
    EXPECT_EQ(records(Type::level, Enums::Cars::Gle), RecordsScript::Value(1));
    // Police at level 1 on Hard: 4 + 3.
    EXPECT_EQ(records(Type::policeCarsCount, Enums::Cars::Gle), RecordsScript::Value(7));
    // The run counts distance in units, the record in kilometres: 2000 * 2.5 / 1000 = 5.
    EXPECT_EQ(records(Type::passedDistance, Enums::Cars::Gle), RecordsScript::Value(5.0f));
    EXPECT_EQ(records(Type::money, Enums::Cars::Gle), RecordsScript::Value(100));
}

TEST_F(PursuitRulesFixture, FailedPopUpFiguresOfAHardRunLostAtLevelZero) {
    gm().pursuitType = P::Hard;
    run().init();
    run().passedTime = 75.5f;
    run().passedDistance = 1300; // 3.25 km
    // The callbacks collect what the run writes, and comparing whole maps also catches a field
    // that was never written.
    std::map<std::string, std::string> shown;
    RecordsTmp view;
    view.level = [&](const std::string& t) { shown["level"] = t; };
    view.passedTime = [&](const std::string& t) { shown["passedTime"] = t; };
    view.policeCarsCount = [&](const std::string& t) { shown["policeCarsCount"] = t; };
    view.passedDistance = [&](const std::string& t) { shown["passedDistance"] = t; };
    view.earnedMoney = [&](const std::string& t) { shown["earnedMoney"] = t; };
    run().registerRealTimeRecords(&view);
    // Detaches the view, a local whose callbacks refer to another local, before either goes out of
    // scope. No engine step runs, so the texts have to arrive during these two calls.
    run().registerRealTimeRecords(nullptr);
    const std::map<std::string, std::string> expected = {{"level", "0"}, {"passedTime", "01:15"}, {"policeCarsCount", "4"},
                                                         {"passedDistance", "03.2"}, {"earnedMoney", "0"}};
    EXPECT_EQ(shown, expected);
}

// Each band includes its lower edge: 10 already costs 5 while 9.99 costs nothing, so the speed is
// not rounded first. From 100 upwards the damage stays at 20.
TEST(PursuitDamage, PoliceSpeedAtTheEdgesOfTheTable) {
    const std::pair<float, int> cases[] = {{0, 0},    {9, 0},     {9.99f, 0}, {10, 5},     {29.9f, 5},  {30, 10},
                                           {79.9f, 10}, {80, 15}, {99.9f, 15}, {100, 20}, {240, 20}};
    for (auto& [speed, damage] : cases) EXPECT_EQ(DamageCollisionScript::damageAt(speed), damage) << speed << " km/h";
}

// The result is the amount to add, not the new health: the smaller of the rate and what is missing
// to 100. At 95 only 5 of the 15 are used, at 85 the full 15 just fit, and a health of -10 still
// gets no more than the rate.
TEST(PursuitRepair, NeverLiftsHealthAboveAHundred) {
    const std::tuple<float, int, float> cases[] = {{95, 15, 5}, {50, 15, 15}, {85, 15, 15}, {99.5f, 15, 0.5f}, {-10, 15, 15}};
    for (auto& [health, rate, repair] : cases) EXPECT_FLOAT_EQ(HealthItemScript::repairAt(health, rate), repair) << health;
}

// The colour follows the exact value while the text drops the fraction, so 20.5 and 20 both read
// 20% but only 20 is red. The text has at least two digits, and below zero both text and fill stop
// at 0.
TEST_F(PursuitRulesFixture, HealthBarTurnsRedAtTheThresholdAndShowsAPercentage) {
    auto* object = zd::GameObject::create("healthSlider");
    auto* bar = object->addComponent<HealthSlider>();
    // The bar's parts are assigned by hand, and both must be in place before the first setValue,
    // whose effect is checked on them without an engine step.
    bar->fill = zd::GameObject::create("Fill", object)->addComponent<zd::Image>();
    bar->healthText = zd::GameObject::create("healthText", object)->addComponent<zd::Text>();
    struct Case {
        float value;
        bool red;
        const char* text;
        float fill;
    };
    const Case cases[] = {{100, false, "100%", 1}, {45.7f, false, "45%", 0.457f}, {20.5f, false, "20%", 0.205f},
                          {20, true, "20%", 0.2f},  {5, true, "05%", 0.05f},       {-15, true, "00%", 0}};
    for (const Case& c : cases) {
        bar->setValue(c.value);
        EXPECT_EQ(bar->fill->color, c.red ? HealthSlider::red : HealthSlider::green) << c.value;
        EXPECT_EQ(bar->healthText->text, c.text) << c.value;
        EXPECT_FLOAT_EQ(bar->fill->fillAmount, c.fill) << c.value;
    }
}

} // namespace
} // namespace ZantorGames::test
