// The run's screens: pause menu, results and pay-out, and the two exits with the best score.
#include "TrafficSceneFixture.h"

#include "flow/PreLoadingScript.h"
#include "platform/ui/Text.h"
#include "platform/traffic/TrafficStore.h"
#include "traffic/Lx_GameOverPanel.h"
#include "traffic/Lx_OptionsHandler.h"

namespace ZantorGames::test {
namespace {

// Starts each test in a freshly loaded traffic scene with its two screen scripts looked up. Both
// pointers belong to that scene, so a test that loads the scene again must look them up again
// before using them.
class TrafficScreensTest : public TrafficSceneFixture {
protected:
    void SetUp() override {
        TrafficSceneFixture::SetUp();
        startIn("SunnyTraffic");
        options = s.engine.findObjectOfType<Lx_OptionsHandler>();
        results = s.engine.findObjectOfType<Lx_GameOverPanel>();
        ASSERT_TRUE(options && results);
    }
    /// Ends the run with these figures, as a crash would.
    void wreckWith(float score, float distance, int nearMisses, float highSpeed, float opposite) {
        auto& run = player()->run;
        // Clears whatever the car gathered while driving, so the results depend only on the
        // figures given here.
        run = {};
        run.score = score;
        run.distance = distance;
        run.nearMisses = nearMisses;
        run.highSpeed = highSpeed;
        run.oppositeDirection = opposite;
        // Makes the wreck end a run in progress, whatever state the test left the player in.
        player()->playing = true;
        player()->wreck();
    }
    static std::string text(const zd::Ref<zd::Text>& t) { return t ? t->text : "<none>"; }

    Lx_OptionsHandler* options = nullptr;
    Lx_GameOverPanel* results = nullptr;
};

TEST_F(TrafficScreensTest, ThePauseMenuStopsTimeAndResumeStartsIt) {
    countDown();
    // The key is down for one frame and up for the next, so the game sees a single press and
    // toggles the pause once.
    zd::Input::injectKey(zd::Key::Escape, true);
    s.engine.step();
    zd::Input::injectKey(zd::Key::Escape, false);
    s.engine.step();
    EXPECT_FLOAT_EQ(zd::Time::timeScale(), 0.0f);
    EXPECT_TRUE(options->pausedMenu->activeSelf());
    EXPECT_TRUE(options->pausedButtons->activeSelf());

    // The options page and the pause buttons take each other's place; closing the options must
    // bring the buttons back.
    options->OptionsMenu(true);
    EXPECT_TRUE(options->optionsMenu->activeSelf());
    EXPECT_FALSE(options->pausedButtons->activeSelf());
    options->OptionsMenu(false);
    EXPECT_TRUE(options->pausedButtons->activeSelf());

    const float z = player()->transform().position().z;
    runSeconds(1);
    EXPECT_FLOAT_EQ(player()->transform().position().z, z) << "nothing moves while paused";
    options->ResumeGame();
    EXPECT_FLOAT_EQ(zd::Time::timeScale(), 1.0f);
    EXPECT_FALSE(options->pausedMenu->activeSelf());
}

TEST_F(TrafficScreensTest, TheResultsPayTheRunIntoMoneyAndCurrencyOnce) {
    countDown();
    // Money is compared with its balance before the wreck, while currency is checked as an
    // absolute 504, which relies on the currency starting at zero.
    const int money = PlayerModel::instance().money();
    wreckWith(1234.7f, 2.5f, 3, 10.4f, 0);
    runSeconds(0.9f);
    EXPECT_FALSE(results->content->activeSelf()) << "the results wait a second";
    runSeconds(0.3f);
    ASSERT_TRUE(results->content->activeSelf());
    // The score is cut to a whole number, not rounded: 1234.7 shows as 1234.
    EXPECT_EQ(text(results->totalScore), "1234");
    EXPECT_EQ(text(results->totalDistance), "2.50");
    EXPECT_EQ(text(results->totalNearMiss), "3");
    EXPECT_EQ(text(results->totalOverspeed), "10.4");
    // The parts are 2.5 x 100 = 250, 3 x 50 = 150 and 10.4 x 10 = 104, which add up to the 504
    // paid below.
    EXPECT_EQ(text(results->totalDistanceMoney), "250");
    EXPECT_EQ(text(results->totalNearMissMoney), "150");
    EXPECT_EQ(text(results->totalOverspeedMoney), "104");
    EXPECT_EQ(text(results->totalMoney), "504");
    EXPECT_EQ(PlayerModel::instance().money(), money + 504);
    EXPECT_EQ(zd::TrafficStore::currency(), 504);

    // A second results call (another wreck report) pays nothing more.
    results->startRoutine(results->DisplayResults({1, 1, 1, 1, 1}));
    // Longer than the one-second wait before results appear, so a second payment would have
    // arrived by the time the balances are read.
    runSeconds(1.5f);
    EXPECT_EQ(PlayerModel::instance().money(), money + 504);
    EXPECT_EQ(zd::TrafficStore::currency(), 504);
}

TEST_F(TrafficScreensTest, TheWrongWayPartIsPaidIntoMoneyButNotCurrency) {
    countDown();
    const int money = PlayerModel::instance().money();
    wreckWith(10, 2.5f, 3, 10.4f, 3.37f);
    runSeconds(1.2f);
    // The label is rounded to one decimal but the pay uses the exact figure: 3.37 x 20 = 67.4
    // gives 67, where the displayed 3.4 would give 68.
    EXPECT_EQ(text(results->totalOppositeDirection), "3.4");
    EXPECT_EQ(text(results->totalOppositeDirectionMoney), "67");
    EXPECT_EQ(PlayerModel::instance().money(), money + 571);
    EXPECT_EQ(zd::TrafficStore::currency(), 504);
}

TEST_F(TrafficScreensTest, RestartFromTheResultsKeepsTheBetterBestScoreAndReloadsTheScene) {
    PlayerModel::instance().setTrafficMaxScore(1000);
    countDown();
    wreckWith(800.9f, 0.1f, 0, 0, 0);
    runSeconds(1.2f);
    results->playAgain();
    ASSERT_TRUE(runUntilScene("PreLoader"));
    EXPECT_EQ(PlayerModel::instance().trafficMaxScore(), 1000) << "a lower score does not replace the best";
    // The advert settings are static and are read here while the preloader is the active scene,
    // before it hands over to the next one.
    EXPECT_TRUE(PreLoadingScript::withAd);
    EXPECT_EQ(PreLoadingScript::adPlacementId, "restart_traffic");
    ASSERT_TRUE(runUntilScene("SunnyTraffic"));
    // The scene's name can match before its player exists, so the player is awaited separately
    // before it is used.
    ASSERT_TRUE(s.engine.runUntil([] { return player() != nullptr; }, 5));
    EXPECT_FALSE(player()->playing) << "a restart counts down again";
}

// Runs both exits in turn: from the pause menu with an advert, then from the results without one.
// Both must store 1500 for a score of 1500.6.
TEST_F(TrafficScreensTest, LeavingForTheGarageKeepsAHigherScore) {
    struct Case {
        bool fromPause;
        bool advert;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        // The first pass uses the scene loaded by SetUp; the second begins in the garage, so it
        // loads the scene and replaces the stale screen pointers.
        if (activeScene() != "SunnyTraffic") {
            (void)s.engine.scenes().loadScene("SunnyTraffic");
            ASSERT_TRUE(s.engine.runUntil([] { return player() != nullptr && TrafficRun::instance(); }, 5));
            options = s.engine.findObjectOfType<Lx_OptionsHandler>();
            results = s.engine.findObjectOfType<Lx_GameOverPanel>();
        }
        // Puts the best score back below 1500, so the second pass cannot succeed on the value
        // saved by the first.
        PlayerModel::instance().setTrafficMaxScore(1000);
        countDown();
        if (c.fromPause) {
            // No frame runs between setting the score and pausing, so driving cannot add to it.
            player()->run.score = 1500.6f;
            zd::TrafficGameplay::instance()->togglePause();
            options->MainMenu();
        } else {
            wreckWith(1500.6f, 0.1f, 0, 0, 0);
            runSeconds(1.2f);
            results->MainMenu();
        }
        ASSERT_TRUE(runUntilScene("PreLoader")) << (c.fromPause ? "from the pause menu" : "from the results");
        EXPECT_EQ(PlayerModel::instance().trafficMaxScore(), 1500);
        EXPECT_EQ(zd::TrafficStore::bestScore(), 1500);
        EXPECT_EQ(PreLoadingScript::withAd, c.advert);
        EXPECT_EQ(PreLoadingScript::adPlacementId, "from_traffic_to_garage");
        ASSERT_TRUE(runUntilScene("Garage"));
        // Leaving from the pause menu happens at time scale 0, which must not carry over into the
        // garage.
        EXPECT_FLOAT_EQ(zd::Time::timeScale(), 1.0f) << "the garage runs even when left from the pause menu";
    }
}

} // namespace
} // namespace ZantorGames::test
