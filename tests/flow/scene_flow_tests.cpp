/*
 * Walks the game through its scenes on the simulated clock: the intro, the garage, the preloader
 * that may hold an advert, the game scene and the open world loaded beside it. A test enters a
 * scene, calls the game or world manager and then steps the engine until the expected scene is
 * active. Besides the scene it checks the logged events, and taking those empties the list for the
 * next check. Flow links stand in for the session, the pursuit and the arena, so their answers
 * must be registered before the call that asks for them.
 */
#include "flow/FlowFixture.h"

#include "flow/AdditiveSceneManager.h"
#include "flow/IntroLoader.h"
#include "flow/Loader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/vehicle/MobileControls.h"

using namespace ZantorGames;
using Events = std::vector<std::string>;

namespace {

FlowSettings lateEnable() {
    FlowSettings settings;
    // The load is asked for at 0.6 s but let in at 4.0 s, which leaves a long stretch where it is
    // ready and must wait.
    settings.introTimeline.events = {{0.5f, "enableLoader"}, {0.6f, "LoadSceneAfterAnimation"}, {4.0f, "EnableScene"}};
    return settings;
}

class IntroTest : public test::FlowFixture {
protected:
    // The settings go through the base constructor because the scenes are registered there.
    IntroTest() : FlowFixture(lateEnable()) {}
};

TEST_F(IntroTest, PreLoaderWaitsForTheAnimationsEnableScene) {
    startIn("Intro");
    auto* intro = s.engine.findObjectOfType<IntroLoader>();
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(intro->loaderHolder->activeSelf());
    // Lands between the event at 0.5 s that shows the loader and the one at 0.6 s that starts the
    // load.
    s.runSeconds(0.55);
    EXPECT_TRUE(intro->loaderHolder->activeSelf());

    // The load is ready long before the animation lets it in.
    s.runSeconds(3.3);
    // About 3.85 s have passed, short of the event at 4.0 s. The intro is still the active scene,
    // while the manager already names PreLoader as the current world.
    EXPECT_EQ(activeScene(), "Intro");
    EXPECT_EQ(WorldManager::instance().currentMainWorld(), Enums::MainWorlds::PreLoader);
    ASSERT_TRUE(intro->asyncLoad);
    // A load that is held back stops at 0.9 and does not count as done until it is let in.
    EXPECT_FLOAT_EQ(intro->asyncLoad->progress(), 0.9f);
    EXPECT_FALSE(intro->asyncLoad->isDone());

    // Takes the clock to about 4.05 s, just past the EnableScene event.
    s.runSeconds(0.2);
    EXPECT_EQ(activeScene(), "PreLoader");
    EXPECT_LT(secondsUntilScene("ChooseCharacter"), 0.5);
    EXPECT_EQ(WorldManager::instance().currentMainWorld(), Enums::MainWorlds::ChooseCharacter);
}

class SceneFlowTest : public test::FlowFixture {
protected:
    /// Starts in the garage with the advert placements fetched.
    void startInGarage() {
        startIn("Garage");
        zd::GameObject::create("Ads")->addComponent<AdsController>();
        // Time for the placements to arrive; without it a test could ask for an advert before one
        // is ready.
        s.runSeconds(0.6);
        // Throws away the events of the start-up, so later lists hold just what the test caused.
        s.takeEvents();
    }
};

TEST_F(SceneFlowTest, ChangeWithAdvertsOffGoesStraightThrough) {
    startInGarage();
    AdsController::turnAdsOff();
    GameManager::Instance().loadArenaMode();
    EXPECT_EQ(GameManager::Instance().gameType, Enums::GameType::Arena);
    EXPECT_LT(secondsUntilScene("Game"), 0.2);
    // The placement and the attempts to show are logged even with adverts off, but no ready or
    // done event follows.
    EXPECT_EQ(s.takeEvents(),
              (Events{"Arena_Death_Match", "nimbo_ad_placement_start_arena", "nimbo_ad_show_try", "nimbo_ad_show_try"}));
    EXPECT_FALSE(PreLoadingScript::withAd);
}

TEST_F(SceneFlowTest, ShownAdvertHoldsTheNextSceneUntilItEnds) {
    startInGarage();
    GameManager::Instance().loadFreeMode();
    ASSERT_TRUE(runUntilScene("PreLoader", 1));
    // The advert must still run 4.8 s after PreLoader became active, and the game must follow
    // within another 0.5 s, so it ends between 4.8 and 5.3 s.
    s.runSeconds(4.8);
    EXPECT_TRUE(AdsController::isAdGoing());
    EXPECT_EQ(activeScene(), "PreLoader");
    EXPECT_EQ(WorldManager::instance().currentMainWorld(), Enums::MainWorlds::PreLoader);
    EXPECT_LT(secondsUntilScene("Game"), 0.5);
    EXPECT_FALSE(AdsController::isAdGoing());
    EXPECT_EQ(s.takeEvents(), (Events{"game_start_free", "select_world_Desert", "nimbo_ad_placement_start_free",
                                      "nimbo_ad_show_try", "nimbo_ad_show_ready", "nimbo_ad_show_try",
                                      "nimbo_ad_show_not_ready", "nimbo_ad_show_done", "nimbo_ad_show_done_video"}));
}

TEST_F(SceneFlowTest, RestartingTheGameSceneFromInsideItLoadsItAgain) {
    startIn("Game");
    // The manager is created while the Game scene is already active, and it must still agree to
    // load that same scene.
    WorldManager::instance(); // first use from inside the Game scene
    // Kept for comparison only and never dereferenced, since this scene is unloaded on the way.
    auto* first = s.engine.scenes().activeScene();
    ASSERT_TRUE(WorldManager::instance().loadPreloader(Enums::MainWorlds::Game, false, ""));
    ASSERT_TRUE(runUntilScene("PreLoader", 1));
    ASSERT_TRUE(runUntilScene("Game", 1));
    EXPECT_NE(s.engine.scenes().activeScene(), first);
    // While PreLoader is current, asking again only replaces the target.
    EXPECT_EQ(WorldManager::instance().loadMainWorld(Enums::MainWorlds::Game), nullptr);
}

TEST_F(SceneFlowTest, BackToGarageUnpausesAndOpensInputs) {
    startIn("Game");
    auto& gm = GameManager::Instance();
    GameManager::closeInputs();
    EXPECT_TRUE(zd::MobileControls::locked());
    // The time scale is global, so a pause left at 0 would follow the player into the garage.
    zd::Time::setTimeScale(0);
    // The argument asks for an advert or not; with false, the event list at the end has to be
    // empty.
    gm.backToGarage(false);
    EXPECT_FLOAT_EQ(zd::Time::timeScale(), 1.0f);
    EXPECT_TRUE(gm.fromGameToGarage);
    EXPECT_FALSE(zd::MobileControls::locked());
    // The time is not needed here, but the call still fails the test if the garage is not reached.
    secondsUntilScene("Garage");
    EXPECT_TRUE(s.takeEvents().empty()); // no advert asked
}

// One way of leaving a session. Three kills in the arena pay 3000, so a kill is worth 1000. A
// count of -1 pays nothing and must not take money away, and kills reported in free roam are not
// paid.
struct ArenaExit {
    const char* name;
    Enums::GameType type;
    int kills;
    int paid;
    bool leftArena;
};

class ArenaExitTest : public SceneFlowTest, public ::testing::WithParamInterface<ArenaExit> {};

TEST_P(ArenaExitTest, KillsArePaidBeforeTheGarageLoads) {
    startIn("Game");
    auto& gm = GameManager::Instance();
    gm.gameType = GetParam().type;
    auto link1 = FlowLinks::arenaKills().answer([] { return GetParam().kills; });
    bool left = false;
    auto link2 = FlowLinks::leaveArena().answer([&] { left = true; });
    // The payment is measured as a difference, because the profile already holds money.
    const int before = PlayerModel::instance().money();
    // No engine step follows, so the payment, the leaving of the arena and the advert request must
    // all happen inside this call.
    gm.backToGarage(true);
    EXPECT_EQ(PlayerModel::instance().money() - before, GetParam().paid);
    EXPECT_EQ(left, GetParam().leftArena);
    EXPECT_TRUE(PreLoadingScript::withAd);
    EXPECT_EQ(PreLoadingScript::adPlacementId, "back_to_garage");
}

INSTANTIATE_TEST_SUITE_P(Sessions, ArenaExitTest,
                         ::testing::Values(ArenaExit{"ArenaThreeKills", Enums::GameType::Arena, 3, 3000, true},
                                           ArenaExit{"ArenaUnreadable", Enums::GameType::Arena, -1, 0, true},
                                           ArenaExit{"FreeRoam", Enums::GameType::Local, 3, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class TrafficLaunchTest : public SceneFlowTest, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(TrafficLaunchTest, StoredChoicePicksTheHighway) {
    startInGarage();
    AdsController::turnAdsOff();
    // loadTrafficMode takes no argument, so the choice has to be in the profile before the launch.
    PlayerModel::instance().setLastChoosedTrafficScene(GetParam().first);
    GameManager::Instance().loadTrafficMode();
    EXPECT_TRUE(GameManager::isTraffic());
    secondsUntilScene(GetParam().second);
    // Just the first event is compared; the others do not matter here.
    EXPECT_EQ(s.takeEvents().front(), "game_start_traffic");
}

// The number 7 is no listed choice and ends on the same highway as 1.
INSTANTIATE_TEST_SUITE_P(Choices, TrafficLaunchTest,
                         ::testing::Values(std::pair{0, "NightTraffic"}, std::pair{1, "SunnyTraffic"},
                                           std::pair{7, "SunnyTraffic"}));

TEST_F(SceneFlowTest, PoliceLaunchEventsNameThePursuitWorld) {
    startInGarage();
    AdsController::turnAdsOff();
    int inits = 0;
    auto link3 = FlowLinks::initPursuit().answer([&] { ++inits; });
    // Only Hard is answered with a world name, so the event below proves that the chosen pursuit
    // type was passed on.
    auto link4 = FlowLinks::pursuitSceneName().answer([](Enums::PursuitType t) { return std::string(t == Enums::PursuitType::Hard ? "Mountains" : "?"); });
    auto& gm = GameManager::Instance();
    gm.pursuitType = Enums::PursuitType::Hard;
    // Set to true so that the check below shows the launch clearing it.
    gm.pursuitLevelTimer = true;
    gm.loadPoliceMode();
    EXPECT_EQ(inits, 1);
    EXPECT_FALSE(gm.pursuitLevelTimer);
    // Checked before the engine steps: the target world is already noted, though the scene has not
    // changed yet.
    EXPECT_EQ(WorldManager::instance().nextWorld, Enums::MainWorlds::Game);
    EXPECT_EQ(s.takeEvents(), (Events{"game_start_pursuit", "select_world_Mountains"}));
}

TEST_F(SceneFlowTest, DeathActionRunsTheFailureSequenceOnce) {
    int failures = 0;
    auto link5 = FlowLinks::levelFailedAction().answer([&] { ++failures; });
    auto& gm = GameManager::Instance();
    gm.doDeathAction();
    // A second death in the same run must not fail the level again.
    gm.doDeathAction();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(gm.gameFinished);
}

class OpenWorldTest : public SceneFlowTest {
protected:
    // The game type is set before the scene starts, so the scene manager finds it from its first
    // frame. The check inside confirms that the manager has made itself known to the game manager.
    AdditiveSceneManager* enterGame(Enums::GameType type) {
        GameManager::Instance().gameType = type;
        startIn("Game");
        auto* manager = s.engine.findObjectOfType<AdditiveSceneManager>();
        EXPECT_EQ(GameManager::Instance().additiveSceneManager.get(), manager);
        return manager;
    }
    // Read anew whenever the link is asked, so a test can let the session appear in the middle of
    // a run.
    bool sessionExists = false;
    zd::Registration _session;
    // Runs before the test body, so the answer is in place when the Game scene starts.
    void SetUp() override {
        _session = FlowLinks::sessionExists().answer([this] { return sessionExists; });
    }
};

TEST_F(OpenWorldTest, SessionStartsOnlyWhenTheWorldIsLoadedAndActive) {
    PlayerModel::instance().setSavedPositionSceneName(Enums::GameWorlds::WinterLand);
    auto* manager = enterGame(Enums::GameType::Local);
    s.runSeconds(1);
    // A whole second without a session must load no world.
    EXPECT_EQ(s.engine.scenes().getSceneByName("WinterLand"), nullptr); // no session yet
    sessionExists = true;
    bool sawEarlyStart = false;
    s.engine.runUntil(
        [&] {
            // Looked at on every check of the condition, which catches a start allowed while the
            // world is loaded but not yet the active scene.
            if (manager->canStart() && activeScene() != "WinterLand") sawEarlyStart = true;
            return manager->canStart();
        },
        2);
    EXPECT_TRUE(manager->canStart());
    EXPECT_FALSE(sawEarlyStart);
    EXPECT_EQ(activeScene(), "WinterLand");
    // The world is loaded beside the Game scene and does not replace it.
    EXPECT_NE(s.engine.scenes().getSceneByName("Game"), nullptr);
}

TEST_F(OpenWorldTest, ArenaAlwaysLoadsTheArenaWorld) {
    // Another world is saved on purpose, to show that the arena ignores the saved position.
    PlayerModel::instance().setSavedPositionSceneName(Enums::GameWorlds::Ruins);
    sessionExists = true;
    auto* manager = enterGame(Enums::GameType::Arena);
    s.engine.runUntil([&] { return manager->canStart(); }, 2);
    EXPECT_EQ(manager->worldSceneName, Enums::GameWorlds::Arena);
    EXPECT_EQ(activeScene(), "Arena");
    // Leaving the Game scene takes the open world with it.
    GameManager::Instance().backToGarage(false);
    secondsUntilScene("Garage");
    // The arena was loaded as a scene of its own, so reaching the garage does not by itself prove
    // that it was unloaded.
    EXPECT_EQ(s.engine.scenes().getSceneByName("Arena"), nullptr);
}

} // namespace
