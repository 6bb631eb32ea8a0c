// The executable run headless on a script from the garage's traffic page into each
// traffic scene: drive, crash, results and pay-out, restart, back to the garage.
#include "platform/store/SqlitePreferenceStore.h"
#include "support/Process.h"

#include <gtest/gtest.h>


namespace {

using zd::test::runProcess;
using zd::test::TempDir;

// Full gas, then a swerve into whatever is to the right at speed.
constexpr const char* kCrash = R"(press Gas
wait 12
key Right down
wait 4
key Right up
expect-text resultsTitle WRECKED!
release Gas
)";

TEST(TrafficRunScript, BothHighwaysFromTheGaragePaidAndBack) {
    TempDir dir;
    const std::string script = std::string(R"(expect-scene Garage
tap onTrafficMode
expect-text scoreText High Score: 0
tap onStartSunnyGame
tap onStartGame
expect-scene SunnyTraffic
wait 4
)") + kCrash + R"(tap playAgain
expect-scene PreLoader
expect-scene SunnyTraffic
wait 5
key Escape down
wait 0.1
key Escape up
tap MainMenu
expect-scene Garage
tap onTrafficMode
tap onStartNightGame
tap onStartGame
expect-scene NightTraffic
wait 4
press Gas
wait 5
release Gas
tap onPause
tap RestartGame
expect-scene PreLoader
expect-scene NightTraffic
expect-text scoreText 0
wait 4
)" + kCrash + R"(tap MainMenu
expect-scene Garage
quit
)";
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--scene", "Garage", "--data-dir", dir.path(), "--script",
                                      dir.write("traffic.script", script)});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    auto store = zd::SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(store) << store.error();
    const int earned = (*store)->getInt("money", 0) - 5000;
    const int currency = (*store)->getInt("Currency", 0);
    EXPECT_GT(currency, 0) << "two runs paid into the package's currency";
    EXPECT_GE(earned, currency) << "money gets every part, the currency all but one";
    EXPECT_GT((*store)->getInt("traffic_max_score", 0), 0) << "the exits keep the best score";
    EXPECT_EQ((*store)->getInt("traffic_scene_index", -1), 0) << "night was chosen last";
}

} // namespace
