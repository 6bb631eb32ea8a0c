/*
 * Checks the decibel conversion and the mixer that turns group volumes into gains. A mixer is a
 * tree of groups with index 0 at its root, and a group's effective gain is the product of the
 * gains from itself up to that root. Exposed parameters are names through which game code
 * overrides one group's volume. The fixture builds a fresh game mixer per test; the last test
 * instead loads it as a shared asset, where levels outlive a scene change.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/audio/Decibel.h"
#include "platform/audio/GameAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

TEST(Decibels, GainTable) {
    // Gain is 10^(dB/20), so -10 gives 0.316228. The bottom is an exception: -80 would give 0.0001
    // but counts as true silence.
    const std::pair<float, float> cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-10, 0.316228f}, {-20, 0.1f},
                                             {-40, 0.01f}, {20, 10}, {-80, 0}, {-200, 0}};
    for (auto [dB, gain] : cases) EXPECT_NEAR(dbToGain(dB), gain, 1e-4) << dB << " dB";
    EXPECT_GT(dbToGain(-79.9f), 0) << "only the bottom of the range is silence";
    EXPECT_NEAR(gainToDb(0.5f), -6.0206f, 1e-3);
    // The logarithm of 0 is minus infinity, so the result is held at the bottom of the range.
    EXPECT_EQ(gainToDb(0), kMinDb);
}

class GameMixerTest : public ::testing::Test {
protected:
    std::shared_ptr<AudioMixer> mixer = makeGameMixer();
    int bg = mixer->findGroup("Background");
    int car = mixer->findGroup("Car");
};

TEST_F(GameMixerTest, ExposesBgAndCarAtFullLevel) {
    // Index 0 is the root, so a group found by name starts at 1.
    ASSERT_GE(bg, 1);
    ASSERT_GE(car, 1);
    EXPECT_EQ(mixer->exposedParameters(), (std::vector<std::string>{"bg", "car"}));
    // Starts off the expected value, so the 0 below must have been written by getFloat().
    float v = 99;
    ASSERT_TRUE(mixer->getFloat("bg", v));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(mixer->effectiveGain(bg), 1);
    EXPECT_EQ(mixer->effectiveGain(car), 1);
}

TEST_F(GameMixerTest, PauseAndPlayLevels) {
    // The covering screens' levels, then back to play.
    ASSERT_TRUE(mixer->setFloat("bg", -80));
    ASSERT_TRUE(mixer->setFloat("car", -80));
    EXPECT_EQ(mixer->effectiveGain(bg), 0);
    EXPECT_EQ(mixer->effectiveGain(car), 0);
    // Neither parameter reaches this group, so it keeps its full gain.
    EXPECT_EQ(mixer->effectiveGain(mixer->findGroup("UI")), 1) << "clicks still sound over a pause";

    ASSERT_TRUE(mixer->setFloat("bg", -10));
    float v = 0;
    ASSERT_TRUE(mixer->getFloat("bg", v));
    EXPECT_EQ(v, -10);
    EXPECT_NEAR(mixer->effectiveGain(bg), 0.316228f, 1e-5);
    EXPECT_EQ(mixer->effectiveGain(car), 0) << "parameters are independent";
}

TEST_F(GameMixerTest, ClearReturnsToTheGroupsOwnVolume) {
    mixer->setFloat("car", -30);
    // Clearing drops the override, not the parameter: getFloat() still succeeds and gives the
    // group's own 0 dB.
    ASSERT_TRUE(mixer->clearFloat("car"));
    float v = 1;
    ASSERT_TRUE(mixer->getFloat("car", v));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(mixer->effectiveGain(car), 1);
}

TEST_F(GameMixerTest, ValuesAreClampedToTheRange) {
    mixer->setFloat("bg", -500);
    float v = 0;
    mixer->getFloat("bg", v);
    EXPECT_EQ(v, kMinDb);
    mixer->setFloat("bg", 300);
    mixer->getFloat("bg", v);
    EXPECT_EQ(v, kMaxDb);
}

TEST_F(GameMixerTest, UnknownParametersAreRefused) {
    // Must exist before the refused call, or the warning would go uncaught.
    LogCapture log;
    EXPECT_FALSE(mixer->setFloat("music", -10));
    EXPECT_TRUE(log.contains("music", LogLevel::Warning));
    float v = 42;
    EXPECT_FALSE(mixer->getFloat("music", v));
    EXPECT_EQ(v, 42) << "out is untouched";
    EXPECT_FALSE(mixer->clearFloat("music"));
    EXPECT_FALSE(mixer->setFloat("Background", -10)) << "a group name is not a parameter";
}

TEST(AudioMixerTree, GainsMultiplyDownTheTree) {
    AudioMixer m("test");
    const int music = m.addGroup("Music", 0, -6.0206f);
    const int menu = m.addGroup("MenuMusic", music, -6.0206f);
    m.exposeVolume(0, "master");
    // Each -6.0206 dB halves the level, and the root stays at 0 dB: 0.5 * 0.5 * 1 = 0.25.
    EXPECT_NEAR(m.effectiveGain(menu), 0.25f, 1e-4);
    m.setFloat("master", -80);
    EXPECT_EQ(m.effectiveGain(menu), 0) << "silencing a parent silences its children";
    EXPECT_EQ(m.effectiveGain(-1), 1) << "no group: straight out";
}

TEST(GameMixerAsset, OneMixerForTheWholeRun) {
    Engine engine;
    registerGameMixer(engine.resources());
    auto a = engine.resources().load<AudioMixer>(kGameMixerPath);
    ASSERT_TRUE(a);
    a->setFloat("bg", -80);
    // Gives up the test's own reference, so unloading would drop the mixer if nothing else held
    // it.
    a.reset();
    engine.resources().unloadUnusedAssets(); // a scene change
    // The path is spelled out to pin the constant's value; a different mixer would read 0 here,
    // not -80.
    auto b = engine.resources().load<AudioMixer>("AudioMixers/Vcx_AudioMixer");
    ASSERT_TRUE(b);
    float v = 0;
    b->getFloat("bg", v);
    EXPECT_EQ(v, -80) << "levels persist until the next change";
}

} // namespace
} // namespace zd
