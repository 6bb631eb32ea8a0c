// The garage as a player meets it: the real executable, headless, driven by
// scripts on the garage menu, with the save store read before and after.
#include "platform/store/SqlitePreferenceStore.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using zd::test::ProcessResult;
using zd::test::TempDir;

// Each play call is a separate process, so the store in dir is the only thing carried from one run
// to the next, and the only thing a test can prepare or inspect.
class GarageScene : public ::testing::Test {
protected:
    // A new fixture is made for each test, so each begins with an empty profile.
    TempDir dir;

    // The caller's script must end in a newline, because quit is appended directly after it. The
    // result holds the exit code and the error output of the finished run.
    ProcessResult play(const std::string& script) {
        std::string path = dir.path() + "/garage.script";
        FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(("wait 0.3\n" + script + "quit\n").c_str(), f);
        std::fclose(f);
        return zd::test::runProcess(ZD_GAME_EXE,
                                    {"--headless", "--scene", "Garage", "--data-dir", dir.path(), "--script", path});
    }
    /// Opens the run's store (the game is not running) for a look or a change.
    void withStore(const std::function<void(zd::PreferenceStore&)>& fn) {
        // Opened and released within this call, so the store is closed again before the next play
        // starts the game.
        auto store = zd::SqlitePreferenceStore::open(dir.path());
        ASSERT_TRUE(store.ok()) << store.error();
        fn(**store);
    }
};

// A macro and not a function, so a failure is reported at the test's own line, together with what
// the game wrote to its error output.
#define EXPECT_RAN(r) EXPECT_EQ((r).exitCode, 0) << (r).err

TEST_F(GarageScene, FirstStartShowsTheFirstCarAndTheStartingMoney) {
    auto r = play("expect-text currentCarName G63\nexpect-text moneyText $5000\nexpect-text currentCarPrice 0$\n");
    EXPECT_RAN(r);
}

TEST_F(GarageScene, EachCarShowsItsOwnFigures) {
    auto r = play("expect-text carFigures 0-100 km/h 5.3 s  |  210 km/h  |  4WD\n"
                  "tap onRightButtonClick\nexpect-text carFigures 0-100 km/h 5.0 s  |  255 km/h  |  RWD\n");
    EXPECT_RAN(r);
}

TEST_F(GarageScene, SteppingWrapsBothWaysAndSelectsTheShownCar) {
    // The index goes 0 to 4, back to 0, then to 4 again: five cars, wrapping at either end.
    auto r = play("tap onLeftButtonClick\nexpect-text currentCarName X5\n"
                  "expect-text lockedText LOCKED\n"
                  "tap onRightButtonClick\nexpect-text currentCarName G63\n"
                  "tap onLeftButtonClick\n");
    EXPECT_RAN(r);
    withStore([](zd::PreferenceStore& s) {
        EXPECT_EQ(s.getInt("carMenuIndex", -1), 4);
        EXPECT_EQ(s.getInt("selectedCar", -1), 4); // a locked car is selected too
    });
}

TEST_F(GarageScene, BuyingWithExactlyThePriceLeavesNothingAndUnlocks) {
    // The second car costs exactly the starting money.
    auto r = play("tap onRightButtonClick\nexpect-text currentCarPrice 5000$\n"
                  "tap onBuyFunction\nexpect-text moneyText $0\nexpect-text onCustomizePage CUSTOMIZE\n");
    EXPECT_RAN(r);
    withStore([](zd::PreferenceStore& s) {
        // 5000 - 5000 leaves 0. The default of -1 tells a stored zero from a key that was not
        // written.
        EXPECT_EQ(s.getInt("money", -1), 0);
        EXPECT_EQ(s.getInt("Dodge_bought_", 0), 1);
    });
}

TEST_F(GarageScene, OneShortOfThePriceIsRefusedAndNothingIsStored) {
    // One below the 5000 price, the closest amount that must still be refused.
    withStore([](zd::PreferenceStore& s) { s.setInt("money", 4999); });
    auto r = play("tap onRightButtonClick\nexpect-text currentCarName Dodge\n"
                  "tap onBuyFunction\nwait 0.2\nexpect-text moneyText $4999\nexpect-text lockedText LOCKED\n");
    EXPECT_RAN(r);
    withStore([](zd::PreferenceStore& s) {
        EXPECT_EQ(s.getInt("money", -1), 4999);
        // Asks for the key itself, since reading with a default could not tell a stored 0 from
        // nothing stored.
        EXPECT_FALSE(s.hasKey("Dodge_bought_"));
    });
}

TEST_F(GarageScene, TheShownCarSurvivesARestart) {
    // Two steps from index 0 reach 2; the second run taps nothing, so the car it shows can only
    // come from the store.
    EXPECT_RAN(play("tap onRightButtonClick\ntap onRightButtonClick\nexpect-text currentCarName Gle\n"));
    auto again = play("expect-text currentCarName Gle\nexpect-text currentCarPrice 8500$\n");
    EXPECT_RAN(again);
    withStore([](zd::PreferenceStore& s) {
        EXPECT_EQ(s.getInt("carMenuIndex", -1), 2);
        EXPECT_EQ(s.getInt("selectedCar", -1), 2);
    });
}

TEST_F(GarageScene, FreeRoamWorldListWrapsAndIsStored) {
    // Stepping back from Desert at 0 reaches Mountains, the last world at 5, and once more reaches
    // Railway Station at 4. Leaving the page and returning must keep that choice.
    auto r = play("tap onFreeMode\nexpect-text sceneNameText Desert\n"
                  "tap onPrevButton\nexpect-text sceneNameText Mountains\n"
                  "tap onNextButton\nexpect-text sceneNameText Desert\n"
                  "tap onPrevButton\ntap onPrevButton\nexpect-text sceneNameText Railway Station\n"
                  "tap onBackMainManu\ntap onFreeMode\nexpect-text sceneNameText Railway Station\n");
    EXPECT_RAN(r);
    withStore([](zd::PreferenceStore& s) { EXPECT_EQ(s.getInt("_scene_index", -1), 4); });
}

TEST_F(GarageScene, FreeRoamStartLeavesThroughThePreLoaderForTheGame) {
    // The order matters: PreLoader has to be seen before Game.
    auto r = play("tap onFreeMode\ntap onStartGame\nexpect-scene PreLoader\nexpect-scene Game\n");
    EXPECT_RAN(r);
}

TEST_F(GarageScene, MuteKeepsTheVolumeAndBackReturnsToTheMainPage) {
    // Stored beforehand so that the check after muting has a known volume to find unchanged.
    withStore([](zd::PreferenceStore& s) { s.setFloat("soundvolume", 0.7f); });
    auto r = play("tap onClickSettings\nexpect-text title SETTINGS\ntap muteToggle\nwait 0.1\n"
                  "tap onBackMainGarage\nexpect-text currentCarName G63\n");
    EXPECT_RAN(r);
    withStore([](zd::PreferenceStore& s) {
        // Muting is a flag of its own beside the volume, which is why the volume can survive it.
        EXPECT_EQ(s.getInt("soundoff", 0), 1);
        EXPECT_FLOAT_EQ(s.getFloat("soundvolume", -1), 0.7f);
    });
}

TEST_F(GarageScene, SlidingTheVolumeToZeroMutes) {
    // The drag is long enough to reach the slider's left end, where the value stops at 0.
    auto r = play("tap onClickSettings\ndrag volumeSlider -600 0\nwait 0.1\n");
    EXPECT_RAN(r);
    withStore([](zd::PreferenceStore& s) {
        EXPECT_EQ(s.getInt("soundoff", 0), 1);
        // Here the volume really is stored as 0, unlike muting with the toggle, which leaves it
        // alone.
        EXPECT_FLOAT_EQ(s.getFloat("soundvolume", -1), 0.0f);
    });
}

TEST_F(GarageScene, UnmutingBringsTheVolumeBack) {
    withStore([](zd::PreferenceStore& s) { s.setFloat("soundvolume", 0.8f); });
    auto r = play("tap onClickSettings\ntap muteToggle\ntap muteToggle\nwait 0.1\n");
    EXPECT_RAN(r);
    withStore([](zd::PreferenceStore& s) {
        // The default is 1, so this passes only if unmuting actually wrote 0.
        EXPECT_EQ(s.getInt("soundoff", 1), 0);
        EXPECT_FLOAT_EQ(s.getFloat("soundvolume", -1), 0.8f);
    });
}

} // namespace
