// Contracts in the executable, headless on a script: drive into a position, take a
// contract, arrive and be paid; or let the deadline pass and see the failed page.
#include "platform/store/SqlitePreferenceStore.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zd::test::runProcess;
using zd::test::TempDir;

constexpr int kStartMoney = 2000;

void prepare(const TempDir& dir, int world) {
    auto store = zd::SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(store) << store.error();
    (*store)->setInt("saved_scene_name_1", world);
    (*store)->setInt("money", kStartMoney);
}

int storedMoney(const TempDir& dir) {
    auto store = zd::SqlitePreferenceStore::open(dir.path());
    return store ? (*store)->getInt("money", -1) : -1;
}

// Only the destination's trigger is on while a contract runs, so visiting every
// other position finds it, whichever row the tap took.
const char* kVisitAll = R"(place Player ContractPosition_1
wait 0.3
place Player ContractPosition_2
wait 0.3
place Player ContractPosition_3
wait 0.3
place Player ContractPosition_4
wait 0.3
place Player ContractPosition_5
wait 0.3
)";

TEST(ContractsScript, TakeAContractDriveToItsDestinationAndBePaid) {
    TempDir dir;
    prepare(dir, 0); // Desert
    auto script = dir.write("contracts.script", std::string(R"(expect-text kmOrMiPerhour Km/h
wait 2
place Player ContractPosition_0
wait 0.5
expect-text Title CONTRACTS
tap onSelect
wait 0.5
)") + kVisitAll + R"(expect-text Title DELIVERED
tap onGetReward
wait 0.3
quit
)");
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--scene", "Game", "--data-dir", dir.path(), "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GT(storedMoney(dir), kStartMoney) << "paid more than the contract cost";
}

TEST(ContractsScript, AMissedDeadlineShowsTheFailedPage) {
    TempDir dir;
    prepare(dir, 4); // the station's hops are the shortest
    auto script = dir.write("contracts.script", R"(expect-text kmOrMiPerhour Km/h
wait 2
place Player ContractPosition_0
wait 0.5
tap onSelect
wait 200
expect-text Title CONTRACT FAILED
tap hideFailedPage
expect-text kmOrMiPerhour Km/h
quit
)");
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--scene", "Game", "--data-dir", dir.path(), "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_LT(storedMoney(dir), kStartMoney) << "the contract was paid for and never delivered";
}

} // namespace
