// The executable run headless on a script, started in the Game scene with a profile
// that has chosen a world: the session as a player reaches it.
#include "platform/store/SqlitePreferenceStore.h"
#include "support/Process.h"

#include <gtest/gtest.h>


namespace {

using zd::test::runProcess;
using zd::test::TempDir;

TEST(GameSessionScript, FreeRoamFromTheDisplayToTheGarage) {
    TempDir dir;
    {
        auto store = zd::SqlitePreferenceStore::open(dir.path());
        ASSERT_TRUE(store) << store.error();
        (*store)->setInt("saved_scene_name_1", 0); // Desert
    }
    auto script = dir.writeFile("session.script", R"(# the car waits on the marker until gas is first pressed
expect-text kmOrMiPerhour Km/h
wait 3
expect-text speedometer 0
press Gas
wait 2
release Gas
tap onPause
expect-text Paused PAUSED
tap mileToggle
tap onResume
expect-text kmOrMiPerhour Ml/h
tap onWalk
expect-text Hint On foot
tap onBackToCar
expect-text kmOrMiPerhour Ml/h
tap onPause
tap onBackToGarage
expect-scene Garage
quit
)");
    auto r = runProcess(ZD_GAME_EXE, {"--headless", "--scene", "Game", "--data-dir", dir.path(), "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto store = zd::SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(store);
    EXPECT_EQ((*store)->getInt("kmmile", 0), 1) << "the unit chosen on the panel is kept";
}

} // namespace
