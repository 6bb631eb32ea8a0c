/*
 * Drives the static sound calls against a new set of test services and reads the outcome back from
 * the game mixer, the audio listener and the source's one-shot count. Settings go in through the
 * player model singleton, so a test stores them first and then makes the call that has to pick
 * them up.
 */
#include "services/TestServices.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "sounds/SoundEffects.h"

using namespace ZantorGames;

namespace {

class SoundEffectsTest : public ::testing::Test {
protected:
    std::pair<float, float> levels() {
        auto mixer = s.engine.resources().load<zd::AudioMixer>(zd::kGameMixerPath);
        float bg = 0, car = 0;
        EXPECT_TRUE(mixer->getFloat("bg", bg));
        EXPECT_TRUE(mixer->getFloat("car", car));
        return {bg, car};
    }
    test::TestServices s;
};

TEST_F(SoundEffectsTest, CoveringScreensMuteAndThePlayRestores) {
    SoundEffects::create();
    SoundEffects::pauseBgSounds(true);
    EXPECT_EQ(levels(), std::make_pair(-80.0f, -80.0f));
    SoundEffects::pauseBgSounds(false);
    EXPECT_EQ(levels(), std::make_pair(-10.0f, -10.0f));
}

// The first call puts both levels at -80; finding them still there after the resume call, and not
// at -10, shows that the sound-off setting blocks the restore.
TEST_F(SoundEffectsTest, WithSoundOffTheMixerIsLeftAlone) {
    SoundEffects::pauseBgSounds(true);
    PlayerModel::instance().setSoundOFF(true);
    SoundEffects::pauseBgSounds(false);
    EXPECT_EQ(levels(), std::make_pair(-80.0f, -80.0f));
}

TEST_F(SoundEffectsTest, ListenerFollowsTheProfileWhenASceneStarts) {
    PlayerModel::instance().setSoundVolume(0.25f);
    PlayerModel::instance().setSoundOFF(true);
    SoundEffects::create();
    EXPECT_FLOAT_EQ(zd::AudioListener::volume(), 0.25f);
    EXPECT_TRUE(zd::AudioListener::pause());
    PlayerModel::instance().setSoundOFF(false);
    SoundEffects::create();
    EXPECT_FALSE(zd::AudioListener::pause());
}

TEST_F(SoundEffectsTest, QuickClicksOverlap) {
    auto* sounds = SoundEffects::create();
    ASSERT_TRUE(sounds->buttonClick2);
    EXPECT_EQ(SoundEffects::instance(), sounds);
    SoundEffects::playClick2();
    // One step separates the two plays, so a count of 2 means the second clip did not replace the
    // first.
    s.engine.step();
    SoundEffects::playSound(sounds->buttonClick2);
    EXPECT_EQ(sounds->audioSource->oneShotCount(), 2);
}

} // namespace
