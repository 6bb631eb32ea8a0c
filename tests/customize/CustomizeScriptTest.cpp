// The customisation pages as a player meets them: the game itself, headless,
// driven by a script from the garage's main page, with the save store read after.
#include "platform/store/SqlitePreferenceStore.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using zd::test::ProcessResult;
using zd::test::TempDir;

// Each test gets its own temporary directory, which holds both the script and the game's data, so
// runs within one test share their saved settings.
class CustomizeScript : public ::testing::Test {
protected:
    TempDir dir;

    // Runs the game once to its end. The script must end in a newline, because quit is glued
    // straight on behind it. A second call overwrites the script file but keeps the data
    // directory, so it acts as a restart.
    ProcessResult play(const std::string& script) {
        std::string path = dir.path() + "/customize.script";
        FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(("wait 0.3\n" + script + "quit\n").c_str(), f);
        std::fclose(f);
        return zd::test::runProcess(ZD_GAME_EXE,
                                    {"--headless", "--scene", "Garage", "--data-dir", dir.path(), "--script", path});
    }
    // Gives -1 for a missing key and also for a store that will not open; the latter fails the
    // test as well.
    float stored(const std::string& key) {
        auto store = zd::SqlitePreferenceStore::open(dir.path());
        EXPECT_TRUE(store.ok()) << store.error();
        return store.ok() ? (*store)->getFloat(key, -1) : -1;
    }
};

#define EXPECT_RAN(r) EXPECT_EQ((r).exitCode, 0) << (r).err

TEST_F(CustomizeScript, PaintAndWheelsPagesOpenAndTheWheelSizeSliderStoresAndSurvivesARestart) {
    auto r = play("tap onCustomizePage\nexpect-text title CUSTOMIZE\n"
                  "tap OnPaintPage\nexpect-text title PAINT\n"
                  "tap oonCarsGlassPage\nexpect-text title BODY & GLASS\ntap onBackPaintPage\n"
                  "tap OnBackMainGarage\n"
                  "tap onWheelsPage\nexpect-text wheelSizeSliderValue 1.50\n"
                  "drag wheelSizeSlider 600 0\nwait 0.1\nexpect-text wheelSizeSliderValue 2.00\n"
                  "tap onBackMainGarage\ntap onBackMainManu\nexpect-text currentCarName G63\n");
    EXPECT_RAN(r);
    const float size = stored("G63_wheelvalue");
    // A new process reads the slider here, so 2.00 shows the saved value was loaded instead of the
    // 1.50 the first run began with.
    auto again = play("tap onCustomizePage\ntap onWheelsPage\nexpect-text wheelSizeSliderValue 2.00\n");
    EXPECT_RAN(again);
    EXPECT_FLOAT_EQ(size, 2.0f);
}

TEST_F(CustomizeScript, SettingsFromTheSystemsPageComeBackToIt) {
    // The slider is moved off 0.50 first, so that 0.00 after the detour through the settings page
    // shows the value was kept.
    auto r = play("tap onCustomizePage\ntap onSystemPage\nexpect-text tcSliderValue 0.50\n"
                  "drag tcSlider -600 0\nwait 0.1\nexpect-text tcSliderValue 0.00\n"
                  "tap onSettingsPage\nexpect-text title SETTINGS\ntap onBackMainGarage\n"
                  "expect-text title SYSTEMS\nexpect-text tcSliderValue 0.00\n");
    EXPECT_RAN(r);
}

} // namespace
