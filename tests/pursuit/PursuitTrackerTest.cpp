// The live tracker on the simulated clock: the level timer, death, pauses, and the repair items.
#include "PursuitRulesFixture.h"

#include "flow/FlowLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "pursuit/HealthItemScript.h"
#include "pursuit/RealTimePursuitLevelsManager.h"

namespace ZantorGames::test {
namespace {

// Builds a small pursuit world around one live tracker. The constructor already runs a frame, so
// each test body starts with a tracker that has been stepped once, and tests then move the clock
// on by hand.
class PursuitTrackerTest : public PursuitRulesFixture {
protected:
    // The tagged objects, the item template and the failure answer are all set up before the
    // tracker is created, so whatever it looks up in its first frame is already there.
    PursuitTrackerTest() {
        // A world with its repair point and five item positions, and an item template.
        zd::GameObject::create("RepairPoint")->setTag("RepairPoint");
        holder = zd::GameObject::create("RepairHolder");
        holder->setTag("RepairHolder");
        for (int i = 0; i < 5; ++i)
            zd::GameObject::create("RepairItemPosition_" + std::to_string(i), holder)->transform().setPosition({i * 10.0f, 0, 0});
        // The template item carries the pickup script and no collider, so no physics contact can
        // trigger it here. Tests call onTriggerEnter themselves.
        engine.resources().registerTemplate("Pursuit/RepairItem", [] {
            auto* item = zd::GameObject::create("RepairItem");
            item->addComponent<HealthItemScript>();
            return item;
        });
        // Counting the calls instead of setting a flag lets a test tell one ending from a repeated
        // one.
        failed = FlowLinks::levelFailedAction().answer([this] { ++deaths; });
        tracker = zd::GameObject::create("PursuitManager")->addComponent<RealTimePursuitLevelsManager>();
        engine.step();
    }

    // An item counts only while it is a child of one of the five positions, so a full set reads as
    // 5 and an item parented elsewhere would be missed.
    int itemsOut() const {
        int n = 0;
        for (auto* position : holder->transform().children()) n += position->childCount();
        return n;
    }
    // Takes the first item in child order. The result is null when no set is out, and callers use
    // it unchecked, so make sure that itemsOut() is above zero first.
    HealthItemScript* firstItem() const {
        for (auto* position : holder->transform().children())
            if (position->childCount() > 0) return position->getChild(0)->gameObject().getComponent<HealthItemScript>();
        return nullptr;
    }

    zd::GameObject* holder = nullptr;
    RealTimePursuitLevelsManager* tracker = nullptr;
    zd::Registration failed;
    int deaths = 0;
};

TEST_F(PursuitTrackerTest, StartsAFreshRunAndTakesTheRepairPointAway) {
    EXPECT_EQ(RealTimePursuitLevelsManager::Instance(), tracker);
    EXPECT_EQ(run().timerTime, 10);
    // The lookup comes after one more frame, which leaves time for a removal that waits for the
    // end of a frame.
    engine.step();
    EXPECT_EQ(zd::GameObject::findWithTag("RepairPoint"), nullptr);
}

TEST_F(PursuitTrackerTest, TimerWaitsForTheChaseThenPassesTheLevel) {
    runSeconds(3);
    EXPECT_EQ(run().timerTime, 10) << "the count-down has not handed over yet";
    gm().pursuitLevelTimer = true;
    // The first 10 seconds use up level 0 and pay 100. The other half second already belongs to
    // level 1, which starts with 20 seconds, so about 19.5 remain.
    runSeconds(10.5f);
    EXPECT_EQ(run().currentLevel, 1);
    EXPECT_EQ(moneyEarned(), 100);
    EXPECT_NEAR(run().timerTime, 19.5f, 0.1f);
}

TEST_F(PursuitTrackerTest, TimeAndHealthRunningOutTogetherPassThenEnd) {
    gm().pursuitLevelTimer = true;
    // A thousandth of a second is shorter than one frame, so the level ends in the same step that
    // finds the health at zero. This pins the order: pass, pay, then die.
    run().timerTime = 0.001f;
    run().carHealth = 0;
    engine.step();
    EXPECT_EQ(run().currentLevel, 1);
    EXPECT_EQ(moneyEarned(), 100) << "the level is paid before the run ends";
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(gm().pursuitLevelTimer);
    EXPECT_EQ(run().timerTime, 0);
    EXPECT_NEAR(run().passedTime, 10, 0.05f) << "the new level's time was not lived";
    // The record holds level 1, so it is written from the run as it stands after the pass, not
    // before it.
    EXPECT_EQ(RecordsScript::Instance()(RecordsScript::RecordType::level, Enums::Cars::Gle), RecordsScript::Value(1));
}

TEST_F(PursuitTrackerTest, DeathAddsTheTimeSurvivedInTheLevel) {
    gm().pursuitLevelTimer = true;
    runSeconds(4);
    run().carHealth = -5; // one hard hit can take it below zero
    engine.step();
    EXPECT_EQ(deaths, 1);
    EXPECT_NEAR(run().passedTime, 4, 0.05f);
    // Health is still -5 during these two seconds, so a death check that kept running would raise
    // the count again.
    runSeconds(2);
    EXPECT_EQ(deaths, 1) << "a dead run ends once";
}

TEST_F(PursuitTrackerTest, PauseFreezesTimerDistanceAndRepairItems) {
    auto* car = zd::GameObject::create("Car")->addComponent<zd::CarController>();
    gm().vcx_CarController = car;
    gm().pursuitLevelTimer = true;
    // Level 1 is entered first because level 0 puts no repair items out. Without this, the zero
    // count below would prove nothing about the pause.
    run().passedLevel();
    const float timer = run().timerTime;
    zd::Time::setTimeScale(0);
    car->transform().setPosition({0, 0, 300});
    // Frames still run at time scale 0. Seventy seconds of them would cover a repair tick and many
    // distance samples if either ignored the scale.
    runSeconds(70);
    EXPECT_EQ(run().timerTime, timer);
    EXPECT_EQ(run().passedDistance, 0);
    EXPECT_EQ(itemsOut(), 0);
    zd::Time::setTimeScale(1);
    // Just over one sampling interval. The car moved straight from the origin to z = 300 while
    // paused, so the first sample after resuming adds exactly that chord.
    runSeconds(5.5f);
    EXPECT_NEAR(run().passedDistance, 300, 0.01f) << "sampled as a chord every five seconds";
}

TEST_F(PursuitTrackerTest, NoRepairItemsDuringLevelZero) {
    gm().pursuitLevelTimer = true;
    // A long timer keeps level 0 from ending by itself, so the 125 seconds cover two one-minute
    // ticks that must both leave the positions empty.
    run().timerTime = 1000;
    runSeconds(125);
    EXPECT_EQ(itemsOut(), 0);
    run().passedLevel();
    // 125 + 59 = 184 seconds, just past the third tick at 180, which is the first one to see level
    // 1.
    runSeconds(59);
    EXPECT_EQ(itemsOut(), RealTimePursuitLevelsManager::repairItemCount) << "the first tick after level 1 puts a set out";
    runSeconds(60);
    EXPECT_EQ(itemsOut(), RealTimePursuitLevelsManager::repairItemCount) << "never a second set while one is out";
}

TEST_F(PursuitTrackerTest, PickingUpOneItemRepairsAndTakesTheWholeSet) {
    // Setting the level and calling the tick by hand avoids waiting a minute of simulated time.
    run().currentLevel = 1;
    tracker->initRepairItem();
    engine.step();
    ASSERT_EQ(itemsOut(), 5);
    auto* player = zd::GameObject::create("PlayerCar");
    player->setTag("Player");
    auto* body = player->addComponent<zd::BoxCollider>();

    run().carHealth = 100;
    firstItem()->onTriggerEnter(*body);
    engine.step();
    EXPECT_EQ(itemsOut(), 5) << "a car at full health leaves the item";

    auto* stranger = zd::GameObject::create("Stranger")->addComponent<zd::BoxCollider>();
    run().carHealth = 50;
    firstItem()->onTriggerEnter(*stranger);
    engine.step();
    EXPECT_EQ(itemsOut(), 5) << "only the player's car picks items up";

    // The case where everything fits: a damaged car and the right tag. It starts at 95 and must
    // end at exactly 100.
    run().carHealth = 95;
    firstItem()->onTriggerEnter(*body);
    // The items leave their positions by the end of this frame, so the count is read after it.
    engine.step();
    EXPECT_EQ(run().carHealth, 100);
    EXPECT_EQ(itemsOut(), 0);
    EXPECT_TRUE(tracker->canInitHealthItem);

    tracker->initRepairItem(); // the next tick puts a new set out at once
    engine.step();
    EXPECT_EQ(itemsOut(), 5);
}

} // namespace
} // namespace ZantorGames::test
