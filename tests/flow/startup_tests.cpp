/*
 * Runs the start sequence on a real engine over an in-memory preference store and follows it by
 * the name of the active scene. A test calls startFlow, loads a scene if it needs one, and lets
 * runUntil step the engine until the wanted scene is active or the time limit is reached. Events
 * are read back from a log file, and singletons are reset around each test so that no state
 * carries over.
 */
#include "flow/FlowStartup.h"
#include "flow/GameManager.h"
#include "flow/WorldManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/Prefs.h"
#include "data/DataAssets.h"
#include "data/GameData.h"
#include "data/PlayerModel.h"
#include "platform/core/Log.h"
#include "platform/render/QualitySettings.h"
#include "services/AdsController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace ZantorGames;
namespace fs = std::filesystem;

namespace {

class StartupTest : public ::testing::Test {
protected:
    StartupTest() : prefs(store) {
        PlayerModel::resetInstance();
        dir = fs::path(ZD_BINARY_DIR) / "test-data" / "flow-startup";
        fs::remove_all(dir);
    }
    // The body runs before the members are destroyed, so the singletons are dropped while the
    // engine and the store still exist.
    ~StartupTest() override {
        zd::analytics::Analytics::setSink(nullptr);
        AdsController::resetState();
        PlayerModel::resetInstance();
        WorldManager::resetInstance();
        GameManager::resetInstance();
    }
    std::string activeScene() { return engine.scenes().activeScene()->name(); }
    // One JSON object per line, kept in file order. A file that does not exist gives an empty
    // list, the same as no events.
    std::vector<std::string> loggedEvents() {
        std::ifstream in(dir / "analytics.jsonl");
        std::vector<std::string> names;
        for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["name"]);
        return names;
    }

    // Declared before prefs, which is built on it and so has to be destroyed first.
    zd::MemoryPreferenceStore store;
    zd::ScopedPrefs prefs;
    zd::Engine engine;
    fs::path dir;
};

TEST_F(StartupTest, IntroReachesTheCharacterSceneAndLaunchesWriteAnalytics) {
    FlowStartup startup;
    startup.services.analyticsDir = dir;
    startFlow(engine, startup);
    (void)engine.scenes().loadScene("Intro");

    // The time of the last timeline event serves as the intro's length. The run may go 2 s past it
    // before giving up, but the check below accepts less than 0.5 s.
    const double introLength = startup.scenes.introTimeline.events.back().time;
    ASSERT_TRUE(engine.runUntil([&] { return activeScene() == "ChooseCharacter"; }, introLength + 2.0));
    EXPECT_LT(engine.time().unscaledTime, introLength + 0.5);
    EXPECT_TRUE(loggedEvents().empty()); // the intro asks for no advert

    GameManager::Instance().loadFreeMode();
    ASSERT_TRUE(engine.runUntil([&] { return activeScene() == "Game"; }, 10));
    // Compared as a whole and in order, so an extra, lost or swapped event fails. The first
    // show_try is answered by ready, the second by not_ready, and the done events follow.
    std::vector<std::string> expected = {
        "2020_android_game_start_free",    "2020_android_select_world_Desert",
        "2020_android_nimbo_ad_placement_start_free", "2020_android_nimbo_ad_show_try",
        "2020_android_nimbo_ad_show_ready", "2020_android_nimbo_ad_show_try",
        "2020_android_nimbo_ad_show_not_ready", "2020_android_nimbo_ad_show_done",
        "2020_android_nimbo_ad_show_done_video"};
    EXPECT_EQ(loggedEvents(), expected);
}

TEST_F(StartupTest, AdsOffSkipsTheAdvertAndFetchesNothing) {
    FlowStartup startup;
    startup.services.ads.mode = zd::ads::parseAdsMode("off");
    startFlow(engine, startup);
    EXPECT_FALSE(AdsController::adsOn);
    (void)engine.scenes().loadScene("Intro");
    ASSERT_TRUE(engine.runUntil([&] { return activeScene() == "ChooseCharacter"; }, 5));
    GameManager::Instance().loadArenaMode();
    // Half a second, against 10 in the test with adverts, leaves little room for waiting on one.
    ASSERT_TRUE(engine.runUntil([&] { return activeScene() == "Game"; }, 0.5));
}

TEST_F(StartupTest, StoredQualityPresetSelectsTheRenderersLevel) {
    ASSERT_TRUE(registerDataAssets(engine.resources(), ZD_ASSET_DIR).ok());
    GameData::resetInstance();
    PlayerModel::instance().setQuality(1);
    // Capturing starts before startFlow because the message is expected from that call.
    zd::LogCapture log;
    startFlow(engine, {});
    EXPECT_EQ(zd::QualitySettings::level(), 1);
    EXPECT_TRUE(log.contains("Setting Slow Quality"));
    GameData::instance()->setQuality(3);
    EXPECT_EQ(zd::QualitySettings::level(), 3);
    // The fixture's destructor does not reset GameData, so it is done here.
    GameData::resetInstance();
}

} // namespace
