/*
 * Steps an engine frame by frame and checks what an AdService tells its listener and its presenter
 * while adverts load, run, get skipped or fail. The fixture hands the service to the engine and
 * plugs one Recorder into both roles, so a single log shows the order of calls across the two.
 * Presenter calls land in the log at once, while listener reports wait for the next frame, so a
 * frame has to run before a report can be checked. Loading starts with initialize(), which each
 * test calls first or right after choosing a mode.
 */
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

using namespace zd;
using namespace zd::ads;

namespace {

struct Recorder final : AdsListener, AdPresenter {
    std::vector<std::string> log;
    void onAdsReady(const std::string& p) override { log.push_back("ready " + p); }
    void onAdsDidError(const std::string& m) override { log.push_back("error " + m); }
    void onAdsDidStart(const std::string& p) override { log.push_back("start " + p); }
    void onAdsDidFinish(const std::string& p, ShowResult r) override {
        static const char* names[] = {"failed", "skipped", "finished"};
        // The result serves as an index, so names must keep the enum's order: 0 failed, 1 skipped,
        // 2 finished.
        log.push_back("finish " + p + " " + names[static_cast<int>(r)]);
    }
    void present(AdService&, const std::string& p) override { log.push_back("present " + p); }
    void dismiss() override { log.push_back("dismiss"); }
};

class AdServiceTest : public ::testing::Test {
protected:
    AdServiceTest() {
        AdsSettings s;
        s.placements = {"video", "rewardedVideo"};
        // The engine takes ownership; service is a plain pointer that is good only while engine
        // lives.
        service = engine.addSystem(std::make_unique<AdService>(s));
        service->setListener(&rec);
        service->setPresenter(&rec);
    }
    // Counts 60 frames to the second. The added 0.5 rounds to the nearest frame, so 0.3 s gives 18
    // even if the product lands just under it.
    void runSeconds(double s) { engine.runFrames(static_cast<int>(s * 60 + 0.5)); }

    Engine engine;
    AdService* service;
    Recorder rec;
};

TEST_F(AdServiceTest, PlacementsBecomeReadyAfterTheLoadTime) {
    EXPECT_EQ(AdService::current(), service);
    service->initialize("game-42", false);
    EXPECT_EQ(service->gameId(), "game-42");
    // 18 frames are too few and 36 are enough, which puts the load time between 0.3 and 0.6 s.
    runSeconds(0.3);
    EXPECT_FALSE(service->isReady("video"));
    runSeconds(0.3);
    EXPECT_TRUE(service->isReady("video"));
    EXPECT_TRUE(service->isReady("rewardedVideo"));
    EXPECT_EQ(rec.log, (std::vector<std::string>{"ready rewardedVideo", "ready video"}));

    // A placement outside the list loads on request only.
    EXPECT_FALSE(service->isReady("On enter"));
    service->load("On enter");
    runSeconds(0.6);
    EXPECT_TRUE(service->isReady("On enter"));
}

TEST_F(AdServiceTest, AnAdvertRunsItsLengthThroughAPauseAndReloadsAfterItsPacing) {
    service->initialize("g", false);
    runSeconds(0.6);
    rec.log.clear();
    Time::setTimeScale(0); // a paused session still sees the advert end
    service->show("video");
    EXPECT_TRUE(service->isShowing());
    EXPECT_FALSE(service->isReady("video"));
    engine.step();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"present video", "start video"}));
    // The step above and these 288 frames make 4.82 s, still inside the advert; 18 more make 5.12
    // s, past its end.
    runSeconds(4.8);
    EXPECT_TRUE(service->isShowing());
    runSeconds(0.3);
    EXPECT_FALSE(service->isShowing());
    EXPECT_EQ(rec.log, (std::vector<std::string>{"present video", "start video", "dismiss", "finish video finished"}));
    // A second pause a minute later gets no advert; three minutes after the first went up, one is ready.
    runSeconds(60);
    EXPECT_FALSE(service->isReady("video"));
    // Pacing counts from the show, not from the advert's end: this stops at about 179.5 s and the
    // next second reaches 180.5 s.
    runSeconds(180 - 65.1 - 0.5);
    EXPECT_FALSE(service->isReady("video"));
    runSeconds(1);
    EXPECT_TRUE(service->isReady("video"));
}

TEST_F(AdServiceTest, SkipIsRefusedBeforeTwoSeconds) {
    service->initialize("g", false);
    runSeconds(0.6);
    service->show("rewardedVideo");
    runSeconds(1.5);
    EXPECT_FALSE(service->canSkip());
    EXPECT_FALSE(service->skip());
    runSeconds(0.6);
    EXPECT_TRUE(service->skip());
    // skip() takes the advert down at once, but its finish report needs this frame.
    engine.step();
    EXPECT_EQ(rec.log.back(), "finish rewardedVideo skipped");
    // The player asks for rewarded adverts, so they are never held back.
    runSeconds(0.6);
    EXPECT_TRUE(service->isReady("rewardedVideo"));
}

TEST_F(AdServiceTest, ErrorsForUnreadyOrOverlappingShows) {
    service->initialize("g", false);
    service->show("video"); // still loading
    runSeconds(0.6);
    service->show("video");
    service->show("rewardedVideo");
    // Ends the running advert with two reports, the error first and then a failed finish.
    service->fail("card lost");
    engine.step();
    std::vector<std::string> expected = {"error placement \"video\" is not ready",
                                         "ready rewardedVideo",
                                         "ready video",
                                         "present video", // the card goes up and down at once,
                                         "dismiss",       // the reports follow on the next frame
                                         "start video",
                                         "error \"rewardedVideo\" asked while \"video\" is on screen",
                                         "error card lost",
                                         "finish video failed"};
    EXPECT_EQ(rec.log, expected);
}

TEST_F(AdServiceTest, OffModeNeverBecomesReady) {
    service->setMode(parseAdsMode("off"));
    service->initialize("g", false);
    // Well past the 0.6 s that is enough in the other tests.
    runSeconds(2);
    EXPECT_FALSE(service->isReady("video"));
    EXPECT_TRUE(rec.log.empty());
    EXPECT_EQ(parseAdsMode("house"), AdsMode::House);
}

} // namespace
