#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <set>

namespace zd {
namespace {

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject* panel = GameObject::create("GlowPanel");
    GameObject* rig = GameObject::create("Rig");

    void seconds(float s) { engine.runFrames(static_cast<int>(std::lround(s * 60))); }
};

TEST_F(TweenTest, ValueEndsExactlyOnItsTargetWithEveryEase) {
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutBack, Ease::OutBounce, Ease::OutElastic}) {
        float v = -1;
        tween::value(0.1f, 0.7f, 0.35f, [&](float x) { v = x; }).setEase(e);
        seconds(0.5f);
        EXPECT_EQ(v, 0.7f) << static_cast<int>(e);
    }
}

TEST_F(TweenTest, LinearMidwayAndOnCompleteOnce) {
    vec3 v(0);
    int completions = 0;
    Tween t = tween::value(vec3(0), vec3(10, 20, -30), 1.0f, [&](vec3 x) { v = x; })
                  .setEase(Ease::Linear)
                  .onComplete([&] { ++completions; });
    seconds(0.5f);
    EXPECT_NEAR(v.x, 5, 1e-3);
    EXPECT_NEAR(v.z, -15, 1e-3);
    EXPECT_TRUE(t.isPlaying());
    seconds(2);
    EXPECT_EQ(v, vec3(10, 20, -30));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isPlaying());
    t.stop(true); // finished: nothing more happens
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StopByObjectEndsOnlyThatObjectsTweens) {
    panel->transform().setPosition(vec3(2, 0, 0));
    int panelDone = 0, rigDone = 0;
    tween::moveAxis(panel->transform(), 2, 8, 0.35f).onComplete([&] { ++panelDone; });
    tween::scaleAxis(panel->transform(), 0, 0.5f, 0.1f).onComplete([&] { ++panelDone; });
    tween::moveAxis(rig->transform(), 2, 8, 0.35f).onComplete([&] { ++rigDone; });
    seconds(0.05f);
    EXPECT_TRUE(tween::isTweening(*panel));

    EXPECT_EQ(tween::stop(*panel), 2);
    const vec3 stoppedAt = panel->transform().position();
    EXPECT_GT(stoppedAt.z, 0);
    EXPECT_LT(stoppedAt.z, 8);
    EXPECT_FALSE(tween::isTweening(*panel));
    seconds(1);
    EXPECT_EQ(panel->transform().position(), stoppedAt) << "a stopped tween no longer moves its object";
    EXPECT_EQ(panelDone, 0) << "stopping is not completing";
    EXPECT_EQ(rig->transform().position().z, 8);
    EXPECT_EQ(rigDone, 1);
}

TEST_F(TweenTest, StopWithCompleteJumpsToTheEnd) {
    int done = 0;
    tween::scale(panel->transform(), vec3(1, 2, 3), 1).onComplete([&] { ++done; });
    seconds(0.1f);
    tween::stop(*panel, true);
    EXPECT_EQ(panel->transform().localScale(), vec3(1, 2, 3));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, OneAxisLeavesTheOthersToWhoeverElseMovesThem) {
    tween::moveAxis(rig->transform(), 2, 10, 1).setEase(Ease::Linear);
    seconds(0.5f);
    vec3 p = rig->transform().position();
    rig->transform().setPosition(vec3(3, 4, p.z));
    seconds(1);
    EXPECT_EQ(rig->transform().position(), vec3(3, 4, 10));
}

TEST_F(TweenTest, SnappingSetsOnlyWholeUnits) {
    std::vector<float> seen;
    tween::value(0, 7, 0.5f, [&](float x) { seen.push_back(x); }).setSnapping().setEase(Ease::Linear);
    seconds(1);
    ASSERT_FALSE(seen.empty());
    for (float x : seen) EXPECT_EQ(x, std::round(x));
    EXPECT_EQ(seen.back(), 7);
    EXPECT_GT(std::set<float>(seen.begin(), seen.end()).size(), 5u) << "it still steps through the range";
}

TEST_F(TweenTest, UnscaledTweensRunThroughAPause) {
    float scaled = 0, unscaled = 0;
    tween::value(0, 1, 0.5f, [&](float x) { scaled = x; });
    tween::value(0, 1, 0.5f, [&](float x) { unscaled = x; }).setUnscaled();
    Time::setTimeScale(0);
    seconds(1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    Time::setTimeScale(1);
    seconds(1);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadAfterIt) {
    tween::moveLocal(rig->transform(), vec3(0, 0, 10), 1).setDelay(0.5f).setEase(Ease::Linear);
    seconds(0.25f);
    EXPECT_EQ(rig->transform().localPosition(), vec3(0));
    rig->transform().setLocalPosition(vec3(0, 0, 6)); // moved while the tween waits
    seconds(0.75f);
    EXPECT_NEAR(rig->transform().localPosition().z, 8, 0.1) << "half way from where it stood at the start";
}

TEST_F(TweenTest, PingPongReturnsAndRestartLoopsJumpBack) {
    std::vector<float> pp;
    tween::value(0, 4, 1, [&](float x) { pp.push_back(x); }).setLoops(2, LoopType::PingPong).setEase(Ease::Linear);
    seconds(1.5f);
    EXPECT_NEAR(pp.back(), 2, 0.1) << "half way back";
    seconds(1);
    EXPECT_EQ(pp.back(), 0);

    float r = 0;
    Tween forever = tween::value(0, 4, 1, [&](float x) { r = x; }).setLoops(-1).setEase(Ease::Linear);
    seconds(10.25f);
    EXPECT_NEAR(r, 1, 0.1);
    EXPECT_TRUE(forever.isPlaying());
    forever.stop();
    EXPECT_FALSE(forever.isPlaying());
}

TEST_F(TweenTest, DestroyedObjectEndsItsTweensQuietly) {
    int done = 0;
    tween::move(panel->transform(), vec3(5), 1).onComplete([&] { ++done; });
    GameObject::destroy(panel);
    seconds(2);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(TweenSystem::get().runningCount(), 0);
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    // The glow panel squeeze: shrink, then on completion restore the scale.
    tween::scaleAxis(panel->transform(), 0, 0.5f, 0.1f).onComplete([&] {
        tween::scale(panel->transform(), vec3(1), 0.1f);
    });
    seconds(0.12f);
    EXPECT_TRUE(tween::isTweening(*panel));
    seconds(0.2f);
    EXPECT_EQ(panel->transform().localScale(), vec3(1));
}

} // namespace
} // namespace zd
