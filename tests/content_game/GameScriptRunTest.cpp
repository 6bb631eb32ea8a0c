// The executable run headless on a script, started in the Game scene with a profile
// that has chosen a world: the session as a player reaches it.
#include "platform/store/SqlitePreferenceStore.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

using zd::test::runProcess;
using zd::test::TempDir;

zd::test::ProcessResult playSession(const TempDir& dir, const std::string& script, const char* scene = "Game") {
    return runProcess(ZD_GAME_EXE, {"--headless", "--scene", scene, "--data-dir", dir.path(), "--script", script});
}

// A profile that has chosen the desert for free roam, plus whatever `more` stores.
void chooseDesert(const TempDir& dir, const std::function<void(zd::PreferenceStore&)>& more = {}) {
    auto store = zd::SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(store) << store.error();
    (*store)->setInt("saved_scene_name_1", 0);
    if (more) more(**store);
}

TEST(GameSessionScript, FreeRoamFromTheDisplayToTheGarage) {
    TempDir dir;
    chooseDesert(dir);
    auto script = dir.write("session.script", R"(# the car waits on the marker until gas is first pressed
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
    auto r = playSession(dir, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto store = zd::SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(store);
    EXPECT_EQ((*store)->getInt("kmmile", 0), 1) << "the unit chosen on the panel is kept";
}

int countLines(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

std::string readFile(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

// The pause panel shows the car's switches; tapping each flips it. With all four saved
// off, the taps turn them on: the car had the saved assists, not the preset's.
TEST(GameSessionScript, SavedAssistsAreOnTheCar) {
    TempDir dir;
    chooseDesert(dir, [](zd::PreferenceStore& s) {
        for (const char* assist : {"abs", "esp", "tc", "sh"}) s.setInt(assist, 0);
    });
    auto script = dir.write("session.script", R"(expect-text kmOrMiPerhour Km/h
wait 1
tap onPause
expect-text Paused PAUSED
tap absToggle
tap espToggle
tap tcToggle
tap shToggle
quit
)");
    auto r = playSession(dir, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto store = zd::SqlitePreferenceStore::open(dir.path());
    ASSERT_TRUE(store);
    for (const char* assist : {"abs", "esp", "tc", "sh"}) EXPECT_EQ((*store)->getInt(assist, -1), 1) << assist;
}

TEST(GameSessionScript, AQualityChosenOnThePanelAppliesAtOnce) {
    TempDir dir;
    chooseDesert(dir);
    auto script = dir.write("session.script", "expect-text kmOrMiPerhour Km/h\nwait 1\ntap onPause\ntap HighQuality\nwait 0.5\nquit\n");
    auto r = playSession(dir, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(countLines(r.err, "Setting High Quality"), 1) << "the level is applied, not only stored: " << r.err;
}

// The advert service paces its interstitials: a second pause soon after the first opens the panel at once.
TEST(GameSessionScript, PausingTwiceInAMinuteShowsOneAdvert) {
    TempDir dir;
    auto script = dir.write("session.script", R"(tap onFreeMode
tap onStartGame
expect-scene Game
expect-text kmOrMiPerhour Km/h
wait 1
tap onPause
wait 6
tap onResume
wait 20
tap onPause
expect-text Paused PAUSED
wait 1
quit
)");
    auto r = playSession(dir, script, "Garage");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string events = readFile(dir.path() + "/analytics.jsonl");
    EXPECT_EQ(countLines(events, "_ad_placement_unknown\""), 2) << "both pauses asked for an advert";
    EXPECT_EQ(countLines(events, "_ad_show_done_video\""), 1) << events;
}

} // namespace
