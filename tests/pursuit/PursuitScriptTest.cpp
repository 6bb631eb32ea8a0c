// The executable driven by a script from the garage into a pursuit, by both ways in:
// the menu's mode pages and the touch choosers. The car stands still, the police
// wreck it, the lost pop-up shows and the run's records are in the store.
#include "platform/store/SqlitePreferenceStore.h"
#include "support/Process.h"

#include <gtest/gtest.h>


namespace {

using zd::test::runProcess;
using zd::test::TempDir;

struct Way {
    const char* name;
    const char* intoThePursuit; ///< script lines from the garage to the Game scene
    const char* difficulty;     ///< as in the record keys
};

class PursuitScript : public ::testing::TestWithParam<Way> {};

TEST_P(PursuitScript, StandingStillIsWreckedAndTheRecordsAreKept) {
    const Way& way = GetParam();
    TempDir dir;
    const std::string script = std::string(way.intoThePursuit) + R"(expect-scene Game
# the count-down, then the chase shows level 0
wait 4.5
expect-text levelText Level 0
# a standing car lasts about fifteen seconds; the pop-up may be tapped for ten more
wait 13.5
# nobody drives: the police come and wreck the car
tap onBackToGarage
expect-scene Garage
quit
)";
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--seed", "7", "--scene", "Garage", "--data-dir", dir.path(), "--script",
                                      dir.write("pursuit.script", script)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto store = zd::SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(store) << store.error();
    const std::string car = "G63_";
    EXPECT_GT((*store)->getFloat(car + "Max_Passed_Time_" + way.difficulty, 0), 5.0f) << "the run's time is a record";
    // One police car beats no record; a run that outlived level 0 met more of them.
    const std::string police = car + "Max_Police_Cars_Count_" + way.difficulty;
    if ((*store)->hasKey(police)) EXPECT_GE((*store)->getInt(police, 0), 2);
}

INSTANTIATE_TEST_SUITE_P(
    BothWaysIn, PursuitScript,
    ::testing::Values(Way{"ModePages", "tap onPolicePage\ntap onSelectMediumGame\ntap onNext\ntap onStartGame\n", "Normal"},
                      Way{"TouchChoosers", "wait 1\ntap openChoosePursuit\ntap NormalMode\ntap onStartGame\n", "Normal"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
