/*
 * Drives the advertising controller through its static entry points and judges it mostly by the
 * names and order of the analytics events it sends. Each test builds fresh services, starts a
 * controller object and waits until the placements are loaded. It then makes a request and steps
 * the engine, because the service reports progress during frames and not inside the call. The
 * controller's flag, counter and callback are static, so the services object resets them before
 * and after each test.
 */
#include "services/TestServices.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/audio/AudioSource.h"
#include "sounds/SoundEffects.h"

using namespace ZantorGames;
using Events = std::vector<std::string>;

namespace {

// Holds the services as a member, so the engine, the event sink and the controller's static state
// are renewed for each test.
class AdsControllerTest : public ::testing::Test {
protected:
    // Kept out of the constructor so that a test can do something first, such as capture the log,
    // or leave the controller out altogether. Events sent during the start are dropped, so later
    // expectations list only what the test caused.
    void startController() {
        zd::GameObject::create("Ads")->addComponent<AdsController>();
        s.runSeconds(0.6); // placements fetched
        s.takeEvents();
    }
    test::TestServices s;
};

TEST_F(AdsControllerTest, EventNamesCarryTheCommonPrefix) {
    StatisticsUtil::trackEvent(std::string("select_car_") + "G63");
    // Reads the sink directly because takeEvents() strips the very prefix this test is about.
    EXPECT_EQ(s.events->events(), Events{"2020_android_select_car_G63"});
}

TEST_F(AdsControllerTest, InterstitialWithAdvertsOffShowsNothing) {
    startController();
    AdsController::turnAdsOff();
    AdsController::loadAndShowInterstitial("start_free");
    // Both show attempts are still made and reported, but neither gets as far as a ready or
    // not-ready event.
    EXPECT_EQ(s.takeEvents(), (Events{"nimbo_ad_placement_start_free", "nimbo_ad_show_try", "nimbo_ad_show_try"}));
    EXPECT_FALSE(AdsController::isAdGoing());
    EXPECT_FALSE(s.service->isShowing());
    EXPECT_EQ(AdsController::loadCount, 1);
}

TEST_F(AdsControllerTest, ShownInterstitialRunsUntilTheServiceFinishes) {
    startController();
    bool rewardedCalled = false;
    AdsController::rewardedCallback = [&](const std::string&) { rewardedCalled = true; };
    AdsController::loadAndShowInterstitial("back_to_garage");
    // The second attempt finds the placement taken by the first.
    EXPECT_EQ(s.takeEvents(), (Events{"nimbo_ad_placement_back_to_garage", "nimbo_ad_show_try", "nimbo_ad_show_ready",
                                      "nimbo_ad_show_try", "nimbo_ad_show_not_ready"}));
    // The flag rises inside the call, while the done events need one more frame.
    EXPECT_TRUE(AdsController::isAdGoing());
    s.engine.step();
    EXPECT_EQ(s.takeEvents(), (Events{"nimbo_ad_show_done", "nimbo_ad_show_done_video"}));
    // The advert lasts five seconds. With the single step above, this reaches about 4.92 seconds,
    // still inside it, and the next 0.2 takes it to about 5.12.
    s.runSeconds(4.9);
    EXPECT_TRUE(AdsController::isAdGoing());
    s.runSeconds(0.2);
    EXPECT_FALSE(AdsController::isAdGoing());
    // A rewarded callback was set beforehand, yet the end of a plain interstitial must not answer
    // it.
    EXPECT_FALSE(rewardedCalled);
    EXPECT_TRUE(s.takeEvents().empty());
}

TEST_F(AdsControllerTest, FrequencyShowsOneRequestInEvery) {
    startController();
    AdsController::turnAdsOff(); // only the request events matter here
    std::vector<int> shownOn;
    for (int call = 1; call <= 9; ++call) {
        AdsController::loadAndShowInterstitialFrequency(3, "unknown");
        // takeEvents() also empties the sink, so each call is judged alone: calls 1 and 2 send
        // nothing and call 3 sends the request events.
        if (!s.takeEvents().empty()) shownOn.push_back(call);
    }
    EXPECT_EQ(shownOn, (std::vector<int>{3, 6, 9}));
}

// One way a rewarded advert can end: whether the player skips it, the text the callback receives
// and the last event sent. The name becomes part of the test's name, so it has to be letters,
// digits or underscores.
struct RewardedCase {
    const char* name;
    bool skip;
    const char* answer;
    const char* event;
};

class RewardedTest : public AdsControllerTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedTest, ResultReachesTheCallback) {
    startController();
    std::vector<std::string> answers;
    // A ready answer sends no event, as the expected list below shows. A negative one does send
    // one.
    ASSERT_TRUE(AdsController::isRewardedInterstitialReady());
    AdsController::showRewardedInterstitial([&](const std::string& a) { answers.push_back(a); }, "double_money");
    s.engine.step();
    if (GetParam().skip) {
        // The skip is asked for a little over two seconds in, and the service has to accept it.
        s.runSeconds(2.1);
        ASSERT_TRUE(s.service->skip());
    }
    // Long enough for the watched advert to finish. In the skipped case it shows that no second
    // answer follows, since exactly one is expected.
    s.runSeconds(5.1);
    EXPECT_EQ(answers, Events{GetParam().answer});
    EXPECT_EQ(s.takeEvents(), (Events{"nimbo_ad_placement_double_money", "nimbo_ad_rewarded_try_show",
                                      "nimbo_ad_show_done", "nimbo_ad_show_done_rewardedVideo", GetParam().event}));
}

INSTANTIATE_TEST_SUITE_P(Results, RewardedTest,
                         ::testing::Values(RewardedCase{"Watched", false, "Finished", "nimbo_ad_rewarded_finished"},
                                           RewardedCase{"Skipped", true, "Skipped", "nimbo_ad_rewarded_skipped"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsControllerTest, RewardedNotReadyAnswersFailedAtOnce) {
    startController();
    // Created here so that the refusal has an audio source to play on and the test can count the
    // sound.
    auto* sounds = SoundEffects::create();
    // The mode goes off before the loaded placement is used up, so the wait that follows lets that
    // advert end without a new one becoming ready.
    s.service->setMode(zd::ads::AdsMode::Off);
    AdsController::showRewardedAd([](const std::string&) {}); // takes the loaded placement
    s.runSeconds(5.1);
    s.takeEvents();

    std::vector<std::string> answers;
    EXPECT_FALSE(AdsController::isRewardedInterstitialReady());
    EXPECT_FALSE(AdsController::showRewardedAd([&](const std::string& a) { answers.push_back(a); }));
    // The answer arrives inside the call, before any frame, and is lower case, unlike "Finished"
    // and "Skipped".
    EXPECT_EQ(answers, Events{"failed"});
    ASSERT_EQ(sounds->audioSource->oneShotCount(), 1); // the refusal buzz
    // The first not-ready event comes from the readiness question, and the other two from the show
    // attempt itself.
    EXPECT_EQ(s.takeEvents(), (Events{"nimbo_ad_rewarded_not_ready", "nimbo_ad_rewarded_try_show",
                                      "nimbo_ad_rewarded_not_ready"}));
}

TEST_F(AdsControllerTest, ServiceErrorsAreCountedAndDoNotClearTheFlag) {
    startController();
    AdsController::loadAndShowInterstitial("start_arena");
    s.service->show("rewardedVideo"); // refused while the interstitial runs
    s.engine.step();
    auto events = s.takeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "nimbo_ad_error"), 1);
    // The interstitial is still on screen, so an error about another placement must not end it.
    EXPECT_TRUE(AdsController::isAdGoing());
}

TEST_F(AdsControllerTest, OnlyTheFirstComponentInitialisesTheService) {
    // Capturing starts before the controller does, because the days line is logged while it
    // starts.
    zd::LogCapture log;
    startController();
    EXPECT_TRUE(log.contains("days passed:0"));
    EXPECT_TRUE(s.service->isInitialized());
    EXPECT_EQ(s.service->gameId(), AdsController::gameId);
    EXPECT_FALSE(s.service->testMode());
    zd::GameObject::create("Ads again")->addComponent<AdsController>();
    // The absent warning shows that the second component did not initialise the service again.
    EXPECT_FALSE(log.contains("already initialised", zd::LogLevel::Warning));
    EXPECT_TRUE(s.service->isReady("On enter"));
}

} // namespace
