/*
 * Plays AudioSource components on simulated frames and checks their positions and the voices that
 * AudioSystem lists for output, without opening a sound device. Positions move only when the
 * engine runs frames, at 60 to the second whatever the game's time scale. Gains work the other
 * way: voices() reflects the present volume, mixer, listener and transform settings on each call,
 * so a change shows without a frame between. Listener pause and volume are static, shared by all
 * sources.
 */
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

// One second of silence at 1 kHz: positions are easy to read.
AudioClipPtr secondClip() { return std::make_shared<AudioClip>("tone", std::vector<float>(1000, 0.5f), 1, 1000); }

class AudioSourceTest : public ::testing::Test {
protected:
    // Members are built in this order, and the engine must come first: the objects below are
    // created without naming one.
    Engine engine;
    AudioSystem& audio = AudioSystem::get(); // silent: no device
    GameObject* camera = GameObject::create("Camera");
    AudioListener* listener = camera->addComponent<AudioListener>();
    GameObject* car = GameObject::create("Car");
    AudioSource* source = car->addComponent<AudioSource>();

    void SetUp() override { source->clip = secondClip(); }
    // Rounds to the nearest frame, so 0.85 s gives 51 even if the float product falls slightly
    // short.
    void seconds(float s) { engine.runFrames(static_cast<int>(std::lround(s * 60))); }
};

TEST_F(AudioSourceTest, PlayAdvancesWithPitchAndStopsAtTheEnd) {
    EXPECT_FALSE(source->isPlaying());
    source->play();
    seconds(0.5f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
    // Affects only the time from here on: 0.5 s so far plus 0.2 s at double speed makes 0.9.
    source->pitch = 2;
    seconds(0.2f);
    EXPECT_NEAR(source->time(), 0.9f, 1e-3);
    EXPECT_TRUE(source->isPlaying());
    // Would reach 1.1 s in a one-second clip, so the source stops and rewinds to 0.
    seconds(0.1f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, LoopWrapsAround) {
    source->loop = true;
    source->play();
    // Two full rounds and a quarter of the third.
    seconds(2.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-3);
}

TEST_F(AudioSourceTest, TimeRunsThroughAGamePause) {
    source->play();
    Time::setTimeScale(0);
    seconds(0.5f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
}

TEST_F(AudioSourceTest, OneShotsOverlap) {
    // Two clicks in quick succession both play.
    source->playOneShot(secondClip());
    seconds(0.1f);
    source->playOneShot(secondClip(), 0.5f);
    seconds(0.1f);
    ASSERT_EQ(source->oneShotCount(), 2);
    // One-shots are indexed in the order they started, each with its own position.
    EXPECT_NEAR(source->oneShotTime(0), 0.2f, 1e-3);
    EXPECT_NEAR(source->oneShotTime(1), 0.1f, 1e-3);
    // play() was never called; a running one-shot is enough to count as playing.
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(audio.voices().size(), 2u);
    EXPECT_NEAR(audio.voices()[1].gainLeft, 0.5f, 1e-5);
    // The first is now at 1.05 s and gone, the second at 0.95 s; the next 0.1 s ends that one too.
    seconds(0.85f);
    EXPECT_EQ(source->oneShotCount(), 1);
    seconds(0.1f);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceButThoseThatIgnoreIt) {
    GameObject* ui = GameObject::create("UI");
    auto* uiSource = ui->addComponent<AudioSource>();
    uiSource->clip = secondClip();
    uiSource->ignoreListenerPause = true;
    source->play();
    uiSource->play();
    seconds(0.25f);
    AudioListener::setPause(true);
    EXPECT_TRUE(AudioListener::pause());
    seconds(0.5f);
    EXPECT_NEAR(source->time(), 0.25f, 1e-3);
    EXPECT_TRUE(source->isPlaying()) << "paused by the listener, not stopped";
    EXPECT_NEAR(uiSource->time(), 0.75f, 1e-3);
    ASSERT_EQ(audio.voices().size(), 1u) << "only the source that ignores the pause is heard";
    // Resumes from the held position: 0.25 s before the pause and 0.25 s after give 0.5.
    AudioListener::setPause(false);
    seconds(0.25f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
}

TEST_F(AudioSourceTest, PauseStopAndDisable) {
    source->play();
    seconds(0.25f);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    // Time spent paused is not counted, so unPause() goes on from 0.25 s.
    seconds(0.25f);
    EXPECT_NEAR(source->time(), 0.25f, 1e-3);
    source->unPause();
    seconds(0.25f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);

    source->play();
    // Takes effect within the call; no frame runs before the checks.
    car->setActive(false);
    EXPECT_FALSE(source->isPlaying()) << "a switched-off object falls silent";
    EXPECT_TRUE(audio.voices().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheFirstFrame) {
    GameObject* siren = GameObject::create("Siren");
    auto* s = siren->addComponent<AudioSource>();
    s->clip = secondClip();
    // Set after addComponent(), so the source must not decide on playing before the first frame.
    s->playOnAwake = true;
    s->loop = true;
    engine.step();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, GainFollowsVolumeMixerAndListener) {
    auto mixer = makeGameMixer();
    source->output = {mixer, mixer->findGroup("Car")};
    source->volume = 0.5f;
    source->loop = true;
    source->play();
    engine.step();
    ASSERT_EQ(audio.voices().size(), 1u);
    EXPECT_FLOAT_EQ(audio.voices()[0].gainLeft, 0.5f);

    mixer->setFloat("car", -10);
    // Source volume times group gain: 0.5 * 0.316228 is about 0.158. The listener's 0.5 then
    // halves it to about 0.079.
    EXPECT_NEAR(audio.voices()[0].gainLeft, 0.5f * 0.316228f, 1e-5);
    AudioListener::setVolume(0.5f);
    EXPECT_NEAR(audio.voices()[0].gainRight, 0.25f * 0.316228f, 1e-5);
    mixer->setFloat("car", -80);
    // A silent voice stays in the list with gain 0, so index 0 is still valid.
    EXPECT_EQ(audio.voices()[0].gainLeft, 0);
    EXPECT_NEAR(source->time(), 1.0f / 60, 1e-4) << "a silenced source keeps time";
    source->mute = true;
    // Brings the mixer back to full level, so the remaining silence can only come from mute.
    mixer->clearFloat("car");
    EXPECT_EQ(audio.voices()[0].gainLeft, 0);
}

TEST_F(AudioSourceTest, ListenerIsTheLatestEnabledCameraThenTheOneLeft) {
    GameObject* carCamera = GameObject::create("CarCamera");
    auto* second = carCamera->addComponent<AudioListener>();
    EXPECT_EQ(audio.listener(), second);
    // Switching the object off withdraws its listener at once, and the earlier one takes over
    // again.
    carCamera->setActive(false);
    EXPECT_EQ(audio.listener(), listener);
    camera->setActive(false);
    EXPECT_EQ(audio.listener(), nullptr);
}

TEST_F(AudioSourceTest, DistanceAttenuationIsMonotone) {
    // Starts above the highest gain of 1, so the first comparison holds.
    float prev = 2;
    for (float d = 0; d <= 600; d += 5) {
        const float g = AudioSource::distanceGain(d, 2, 500);
        EXPECT_LE(g, prev) << d;
        // Strict falling is asked for only between the two distances; inside the minimum and
        // beyond the maximum the gain may stay level.
        if (d > 2 && d <= 500) {
            EXPECT_LT(g, prev) << "falls all the way out to the max distance, at " << d;
        }
        prev = g;
    }
    EXPECT_EQ(AudioSource::distanceGain(1, 2, 500), 1);
    // Minimum distance over distance: 2 / 20 = 0.1.
    EXPECT_NEAR(AudioSource::distanceGain(20, 2, 500), 0.1f, 1e-6);
}

TEST_F(AudioSourceTest, SpatialSourcesFadeAndPan) {
    source->loop = true;
    source->spatialBlend = 1;
    source->minDistance = 1;
    source->play();
    engine.step();
    auto gainAt = [&](vec3 p) {
        car->transform().setPosition(p);
        auto v = audio.voices();
        // -1 is no possible gain, so a missing voice fails the checks instead of passing as
        // silence.
        return v.empty() ? vec2(-1) : vec2(v[0].gainLeft, v[0].gainRight);
    };
    const vec2 near = gainAt({0, 0, 1});
    const vec2 far = gainAt({0, 0, 10});
    EXPECT_NEAR(near.x, 1, 1e-5);
    // 1 / 10 = 0.1; straight ahead, panning takes nothing away.
    EXPECT_NEAR(far.x, 0.1f, 1e-5);
    const vec2 right = gainAt({5, 0, 0});
    EXPECT_GT(right.y, right.x) << "a source on the right is louder in the right ear";

    camera->transform().setEulerAngles({0, 180, 0}); // turn round: now it is on the left
    const vec2 behind = gainAt({5, 0, 0});
    EXPECT_GT(behind.x, behind.y);

    source->spatialBlend = 0;
    // With no spatial blend, neither the distance of 100 nor the direction counts.
    const vec2 flat = gainAt({0, 0, 100});
    EXPECT_NEAR(flat.x, 1, 1e-5);
    EXPECT_NEAR(flat.y, 1, 1e-5);
}

} // namespace
} // namespace zd
