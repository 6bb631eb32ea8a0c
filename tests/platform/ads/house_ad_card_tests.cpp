/*
 * Puts a HouseAdPresenter's card on screen through an AdService and checks it as a player would
 * meet it, by object name, label text and taps. The fixture's constructor already brings the
 * advert up, so each test begins one frame into a running show. From there an advert ends by a tap
 * on skip or by running out, and the listener's list of results tells which.
 */
#include "platform/ads/AdService.h"
#include "platform/ads/HouseAdCard.h"
#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace zd;
using namespace zd::ads;

namespace {

struct Results final : AdsListener {
    std::vector<ShowResult> finished;
    void onAdsReady(const std::string&) override {}
    void onAdsDidError(const std::string&) override {}
    void onAdsDidStart(const std::string&) override {}
    void onAdsDidFinish(const std::string&, ShowResult r) override { finished.push_back(r); }
};

class HouseAdCardTest : public ::testing::Test {
protected:
    HouseAdCardTest() {
        service = engine.addSystem(std::make_unique<AdService>());
        auto card = std::make_unique<HouseAdPresenter>();
        // Taken before the move, since the service owns the card presenter afterwards.
        presenter = card.get();
        service->adoptPresenter(std::move(card));
        service->setListener(&results);
        service->initialize("g", false);
        // 40 frames are about 0.67 s, enough for the placement to load; show() on an unready one
        // would put up no card.
        engine.runFrames(40);
        service->show("video");
        engine.step();
    }
    void runSeconds(double s) { engine.runFrames(static_cast<int>(s * 60 + 0.5)); }
    // Looks the object up anew on each call, so no pointer to a destroyed card is kept.
    std::string textOf(const char* name) {
        auto* o = engine.findByName(name);
        return o && o->getComponent<Text>() ? o->getComponent<Text>()->text : "<none>";
    }

    Engine engine;
    AdService* service;
    HouseAdPresenter* presenter;
    Results results;
};

TEST_F(HouseAdCardTest, SkipAppearsAfterTwoSecondsAndEndsTheAdvert) {
    ASSERT_NE(presenter->card(), nullptr);
    EXPECT_EQ(textOf("adCountdown"), "5");
    EXPECT_FALSE(EventSystem::current()->tap("skipAd").ok()); // not offered yet
    // With the fixture's frame this is 2.12 s in, leaving 2.88 s; the label reads 3, so it does
    // not round down.
    runSeconds(2.1);
    EXPECT_EQ(textOf("adCountdown"), "3");
    ASSERT_TRUE(EventSystem::current()->tap("skipAd").ok());
    EXPECT_FALSE(service->isShowing());
    engine.step();
    EXPECT_EQ(results.finished, std::vector<ShowResult>{ShowResult::Skipped});
    EXPECT_EQ(engine.findByName("HouseAdvert"), nullptr);
}

TEST_F(HouseAdCardTest, CardOutlivesASceneChangeAndLeavesWhenTheAdvertEnds) {
    // The scene builds nothing, so a card found after the load must have been carried over.
    engine.scenes().registerScene("Next", [](SceneBuild&) {});
    (void)engine.scenes().loadScene("Next");
    engine.step();
    EXPECT_NE(engine.findByName("HouseAdvert"), nullptr);
    EXPECT_NE(textOf("adTagline"), "");
    // 300 frames on top of the two already run pass the five-second length.
    runSeconds(5);
    EXPECT_EQ(results.finished, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_EQ(engine.findByName("HouseAdvert"), nullptr);
}

} // namespace
