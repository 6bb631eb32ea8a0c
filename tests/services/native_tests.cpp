/*
 * Covers two objects that must exist once and outlive scene changes: the native controller and the
 * play services helper. Each test moves between two empty scenes, adds a second copy or asks for
 * an action, and then checks which object remains or what was logged. Requests made before
 * connecting are kept as an action name with its arguments, and connected() runs and clears them.
 */
#include "services/TestServices.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/NativeController.h"
#include "services/PlayServiceUtilScript.h"

using namespace ZantorGames;

namespace {

class NativeTest : public ::testing::Test {
protected:
    NativeTest() {
        // This flag is static and outlives a test. Left over from an earlier one, it would make
        // the next controller take itself for a copy.
        NativeController::firstObject = true;
        // The scenes build nothing, so whatever is found after a load was carried over or created
        // by the test.
        for (const char* name : {"First", "Second"}) s.engine.scenes().registerScene(name, [](zd::SceneBuild&) {});
    }
    // The step after the request completes the scene change before the test goes on.
    void load(const char* scene) {
        s.engine.scenes().loadScene(scene);
        s.engine.step();
    }
    test::TestServices s;
};

TEST_F(NativeTest, OneNativeControllerSurvivesEverySceneChange) {
    load("First");
    zd::GameObject::create("Native")->addComponent<NativeController>();
    s.engine.step();
    load("Second");
    auto* copy = zd::GameObject::create("Native copy")->addComponent<NativeController>();
    // The copy marks itself at once but is still there until the frame ends, so the objects are
    // counted only after the next step.
    EXPECT_TRUE(copy->gameObject().destroyPending());
    s.engine.step();
    auto all = s.engine.findObjectsOfType<NativeController>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->name(), "Native");
}

// The base constructor has already registered the scenes when this one loads the first of them and
// adds the helper.
class PlayServiceTest : public NativeTest {
protected:
    PlayServiceTest() {
        load("First");
        play = zd::GameObject::create("Play")->addComponent<PlayServiceUtilScript>();
    }
    PlayServiceUtilScript* play;
};

TEST_F(PlayServiceTest, AReportedAchievementIsNotAskedAgain) {
    // The stored key is a fixed prefix followed by the achievement's id. With it set to 1, the
    // request returns without a log line or a waiting action.
    zd::prefs().setInt("achievement_reported_first_drive", 1);
    zd::LogCapture log;
    PlayServiceUtilScript::reportAchievement("first_drive");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(play->afterConnectActionName.empty());
}

TEST_F(PlayServiceTest, WaitingAchievementAndScoreRunAfterConnecting) {
    zd::LogCapture log;
    PlayServiceUtilScript::reportAchievement("first_drive");
    EXPECT_EQ(play->afterConnectActionName, "UnlockAchievement");
    EXPECT_EQ(play->currentAchievementIdToUnlock, "first_drive");
    log.clear();
    // Called by hand in place of the service's answer. It does not sign the player in, so the
    // waiting step runs while isConnected() is still false.
    play->connected();
    // Still not signed in: the step asks again instead of reporting, then forgets the wait.
    EXPECT_TRUE(log.contains("NativeController.trackEventplay_services_achievement_connect);"));
    EXPECT_TRUE(log.contains("NativeController.trackEvent(play_services_player_connected);"));
    EXPECT_TRUE(play->currentAchievementIdToUnlock.empty());
    EXPECT_TRUE(play->afterConnectActionName.empty());

    // The settings are static, so the board set here is put back at the end of the test for the
    // ones that follow.
    PlayServiceUtilScript::settings().leaderboardId = "board_7";
    PlayServiceUtilScript::submitScore(1200);
    EXPECT_EQ(play->afterConnectActionName, "SubmitScore");
    EXPECT_EQ(play->currentLeaderboardNameToSubmitScore, "board_7");
    EXPECT_EQ(play->currentLeaderboardScoreToSubmit, 1200);
    PlayServiceUtilScript::settings() = {};
}

TEST_F(PlayServiceTest, ActionByNameRunsOnceAndIsCleared) {
    zd::LogCapture log;
    play->connect("showAchievementsUI");
    play->connected();
    EXPECT_TRUE(log.contains("NativeController.trackEvent(play_services_show_achievements);"));
    EXPECT_TRUE(play->afterConnectActionName.empty());
    log.clear();
    // A second connection finds no action name, so nothing is run twice.
    play->connected();
    EXPECT_FALSE(log.contains("show_achievements"));
}

TEST_F(PlayServiceTest, ACopyRemovesItselfAndTheFirstStaysAcrossScenes) {
    auto* copy = zd::GameObject::create("Play copy")->addComponent<PlayServiceUtilScript>();
    EXPECT_TRUE(copy->gameObject().destroyPending());
    load("Second");
    EXPECT_EQ(PlayServiceUtilScript::instance(), play);
    EXPECT_FALSE(PlayServiceUtilScript::isConnected());
}

} // namespace
