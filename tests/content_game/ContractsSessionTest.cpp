// Contracts in a real free-roam session: the Desert's positions, the pages over the
// display, the money, the arrow and the deadline, driven as a player would meet them
// (the car is put into a trigger rather than steered there).
#include "GameSessionFixture.h"

#include "contracts/ContractItemUIScript.h"
#include "contracts/ContractPositionScript.h"
#include "contracts/ContractsDataScript.h"
#include "contracts/ContractsViewUIScript.h"
#include "contracts/WaypointerScript.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "session/GameUITimer.h"

namespace ZantorGames::test {
namespace {

using Contracts::ContractPositionScript;
using Contracts::ContractsDataScript;

// Plays the contract flow through the running engine, from trigger to page to purchase to delivery
// or failure. SetUp starts the session, frees the car and hands the page view to the shared
// contracts data, and the tests then move the car's body and call the view's and rows' handlers
// directly. An open page stops game time, and closing it or taking a contract starts it again, so
// time scale is checked beside the pages. Positions, current contract and balance are reached
// through singletons, which is why tests that compare money set the balance first.
class ContractsSession : public GameSessionFixture {
protected:
    void SetUp() override {
        GameSessionFixture::SetUp();
        startSession();
        car()->canControl = true;
        data().viewUIScript = view();
    }
    static ContractsDataScript& data() { return ContractsDataScript::instance(); }
    static Contracts::ContractsViewUIScript* view() {
        auto* o = zd::GameObject::find("ContractsViewUIScript");
        return o ? o->getComponent<Contracts::ContractsViewUIScript>() : nullptr;
    }
    // Positions count from 0 while page rows count from 1. An unknown index gives null, which
    // callers check before using the result.
    static ContractPositionScript* position(size_t i) {
        auto* o = zd::GameObject::find("ContractPosition_" + std::to_string(i));
        return o ? o->getComponent<ContractPositionScript>() : nullptr;
    }
    /// Puts the car in the middle of a position's trigger and lets physics report it.
    void driveInto(ContractPositionScript* p) {
        // A fatal assertion leaves only this helper; the calling test goes on after it.
        ASSERT_NE(p, nullptr);
        auto* body = car()->rigidbody();
        // The car is lifted one unit above the position, and its velocity is cleared so that it
        // doesn't coast out of the trigger during the three frames.
        body->setPose(p->transform().position() + zd::vec3(0, 1, 0), body->rotation());
        body->setVelocity(zd::vec3(0));
        s.engine.runFrames(3);
    }
    void driveOutOf(ContractPositionScript* p) {
        auto* body = car()->rigidbody();
        // Forty units along x is meant to clear the trigger, so that the next driveInto counts as
        // a fresh entry.
        body->setPose(p->transform().position() + zd::vec3(40, 1, 0), body->rotation());
        s.engine.runFrames(3);
    }
    // Absent and inactive objects both read as false, so a renamed object fails only the checks
    // that expect true.
    static bool shown(const char* name) {
        auto* o = zd::GameObject::find(name);
        return o && o->activeInHierarchy();
    }
    /// Row n (from 1) of the page, shown or not.
    static Contracts::ContractItemUIScript* row(int n) {
        auto& items = view()->items;
        // Row 1 is items[0] and row 3 is items[2]; 0 or a number past the end gives null instead
        // of reading outside the list.
        return n >= 1 && n <= int(items.size()) ? items[size_t(n - 1)].get() : nullptr;
    }
};

TEST_F(ContractsSession, EveryOpenWorldPositionOffersItsContracts) {
    ASSERT_GE(data().positions.size(), 6u) << "the Desert has its contract positions";
    ASSERT_NE(view(), nullptr);
    auto* first = position(0);
    driveInto(first);
    EXPECT_TRUE(shown("ContractsPage"));
    EXPECT_EQ(zd::Time::timeScale(), 0.0f);
    EXPECT_TRUE(GameManager::Instance().isShowingContract);
    ASSERT_EQ(first->contracts.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        auto* r = row(n);
        ASSERT_NE(r, nullptr);
        const auto& c = first->contracts[size_t(n - 1)];
        EXPECT_EQ(r->numberText->text, "N" + std::to_string(n));
        // Cost comes first and reward second, so a contract costing 100 and paying 300 reads
        // "100/300". The time text pairs best time and duration the same way.
        EXPECT_EQ(r->costRewardText->text, std::to_string(c.cost) + "/" + std::to_string(c.reward));
        EXPECT_EQ(r->timeText->text, Contracts::ContractItemUIScript::formattedTime(c.bestTime) + "/" +
                                         Contracts::ContractItemUIScript::formattedTime(c.duration));
        EXPECT_NE(c.destination.get(), nullptr);
        // A contract must lead elsewhere, or it would end where it was taken.
        EXPECT_NE(c.destination.get(), first);
    }

    // Closing the page and staying inside does not offer it again; leaving and coming back does.
    view()->hideContractsPageClick();
    EXPECT_EQ(zd::Time::timeScale(), 1.0f);
    // The car is still inside, so physics has no new entry to report; the event is raised by hand
    // to show that the data itself refuses the repeat.
    data().enterPositionEvent(*first);
    EXPECT_FALSE(shown("ContractsPage"));
    driveOutOf(first);
    driveInto(first);
    EXPECT_TRUE(shown("ContractsPage"));
}

TEST_F(ContractsSession, ExtraRowsHideWhenAPositionOffersFewer) {
    auto* p = position(1);
    ASSERT_NE(p, nullptr);
    // The list is cut before the car arrives, because the rows are filled when the page opens.
    p->contracts.resize(2);
    driveInto(p);
    EXPECT_TRUE(row(1)->gameObject().activeSelf());
    EXPECT_TRUE(row(2)->gameObject().activeSelf());
    EXPECT_FALSE(row(3)->gameObject().activeSelf());
}

TEST_F(ContractsSession, ADeliveryInTimePaysTheFullRewardAndOffersTheDestinationsContracts) {
    auto& profile = PlayerModel::instance();
    profile.setMoney(1000);
    auto* start = position(0);
    driveInto(start);
    // Copied by value, so its cost, reward and destination stay readable after the purchase and
    // the delivery.
    const auto contract = start->contracts[0];
    row(1)->onSelect();
    EXPECT_EQ(profile.money(), 1000 - contract.cost);
    EXPECT_FALSE(shown("ContractsPage"));
    EXPECT_EQ(zd::Time::timeScale(), 1.0f);
    EXPECT_TRUE(GameManager::Instance().contractTaken);
    ASSERT_TRUE(data().currentContract);
    auto* arrow = zd::GameObject::find("Waypointer")->getComponent<WaypointerScript>();
    EXPECT_TRUE(arrow->shown());
    // Only the destination stays on while the contract runs.
    auto* destination = contract.destination.get();
    int on = 0;
    for (auto& p : data().positions) on += p->shown() ? 1 : 0;
    // One means that the start has gone off too, although the car is still standing in it.
    EXPECT_EQ(on, 1);
    EXPECT_TRUE(destination->shown());
    s.engine.runFrames(30);
    auto columnColour = [](ContractPositionScript* p) {
        auto* column = p->transform().find("ContractColumn");
        // A missing column gives -1 in every channel. Blue and red are then equal, so both strict
        // comparisons below fail instead of passing by accident.
        return column ? column->gameObject().getComponent<zd::MeshRenderer>()->material->color : zd::vec4(-1);
    };
    EXPECT_GT(columnColour(destination).b, columnColour(destination).r) << "the destination glows cyan";
    EXPECT_GT(columnColour(start).r, columnColour(start).b) << "the others keep their gold";
    EXPECT_TRUE(GameUIController::instance()->getTimer()->isVisible()) << "the countdown shows";

    driveInto(destination);
    EXPECT_TRUE(shown("ContractFinishedPage"));
    EXPECT_EQ(zd::Time::timeScale(), 0.0f);
    // The reward is in the balance on arrival, before the player presses anything: with a cost of
    // 100 and a reward of 400, 1000 becomes 1300. onGetReward only has to move on from the page.
    EXPECT_EQ(profile.money(), 1000 - contract.cost + contract.reward);
    EXPECT_EQ(view()->rewardText->text, "$" + std::to_string(contract.reward));
    EXPECT_FALSE(arrow->shown());
    for (auto& p : data().positions) EXPECT_TRUE(p->shown());

    view()->onGetReward();
    EXPECT_FALSE(shown("ContractFinishedPage"));
    EXPECT_FALSE(data().currentContract);
    EXPECT_TRUE(shown("ContractsPage")) << "the destination's own contracts are offered at once";
    // The car already stands in the destination, so it becomes the current position without
    // another trigger entry.
    EXPECT_EQ(data().currentPosition.get(), destination);
}

TEST_F(ContractsSession, TheDeadlinePassesWhileTheGameIsPaused) {
    auto* start = position(2);
    driveInto(start);
    const int duration = start->contracts[0].duration;
    row(1)->onSelect();
    tap("onPause");
    EXPECT_EQ(zd::Time::timeScale(), 0.0f);
    // Game time stands still here, so the countdown must not depend on it. A duration of 60 runs
    // for 61.5 seconds, which leaves a margin past the deadline.
    runSeconds(float(duration) + 1.5f);
    EXPECT_TRUE(shown("ContractFailedPage"));
    EXPECT_FALSE(data().currentContract);
    EXPECT_FALSE(GameManager::Instance().contractTaken);
    for (auto& p : data().positions) EXPECT_TRUE(p->shown());
    view()->hideFailedPage();
    EXPECT_FALSE(shown("ContractFailedPage"));
    // Closing the failed page restarts game time, even though the pause had stopped it before the
    // deadline passed.
    EXPECT_EQ(zd::Time::timeScale(), 1.0f);
}

TEST_F(ContractsSession, ShortMoneyShowsThePopUpAndSpendsNothing) {
    auto& profile = PlayerModel::instance();
    profile.setMoney(0);
    driveInto(position(0));
    row(1)->onSelect();
    EXPECT_EQ(profile.money(), 0);
    EXPECT_FALSE(data().currentContract);
    EXPECT_TRUE(shown("notEnoughMoneyPopup"));
    EXPECT_FALSE(shown("ContractsPage"));
    // Nothing is tapped here: the popup has to go away by itself within this time.
    runSeconds(3.2f);
    EXPECT_FALSE(shown("notEnoughMoneyPopup"));
}

TEST_F(ContractsSession, AContractTakenElsewhereReplacesTheRunningOne) {
    PlayerModel::instance().setMoney(5000);
    driveInto(position(0));
    row(1)->onSelect();
    // Kept as a plain pointer now, because the second purchase replaces currentContract.
    auto* firstDestination = data().currentContract->destination.get();
    // Another position is off while the contract runs; walking the data path as its trigger would.
    ContractPositionScript* other = nullptr;
    // Starts at 1 because the car is at position 0, and passes over the running contract's
    // destination, where an entry would mean a delivery.
    for (size_t i = 1; i < 6 && !other; ++i)
        if (position(i) != firstDestination) other = position(i);
    ASSERT_NE(other, nullptr);
    data().enterPositionEvent(*other);
    EXPECT_TRUE(shown("ContractsPage"));
    row(1)->onSelect();
    EXPECT_EQ(data().currentContract->destination.get(), other->contracts[0].destination.get());
    // Without this check, two null destinations would satisfy the comparison above.
    EXPECT_NE(data().currentContract->destination.get(), nullptr);
}

// Kept apart from ContractsSession, whose SetUp starts the session before a test body could choose
// the game type.
class ContractsOutsideFreeRoam : public GameSessionFixture {};

TEST_F(ContractsOutsideFreeRoam, PositionsSwitchThemselvesOffInAPursuit) {
    GameManager::Instance().gameType = Enums::GameType::Pursuit;
    startSession();
    int found = 0;
    for (auto* o : s.engine.allObjects())
        if (o->name().rfind("ContractPosition_", 0) == 0) {
            ++found;
            EXPECT_FALSE(o->activeSelf()) << o->name();
        }
    // Guards the loop above, which would pass without checking anything if no name matched.
    EXPECT_GE(found, 6) << "the pursuit world has contract positions to switch off";
    EXPECT_TRUE(ContractsDataScript::instance().positions.empty());
    GameManager::openInputs();
}

} // namespace
} // namespace ZantorGames::test
