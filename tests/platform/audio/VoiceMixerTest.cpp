/*
 * Checks the mixing of voices into interleaved stereo, then a whole system playing through a
 * device. submit() hands over the voices with the main thread's idea of their positions, and mix()
 * renders them while moving positions of its own. A voice's id ties the two together: a known id
 * plays on, a new one starts at the submitted position.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zd {
namespace {

// A ramp: sample i holds i / 1000, so the output shows exactly where playback is.
AudioClipPtr ramp() {
    std::vector<float> s(1000);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i) / 1000.0f;
    return std::make_shared<AudioClip>("ramp", std::move(s), 1, 1000);
}

VoiceFrame voice(uint64_t id, AudioClipPtr clip, double position, float gain = 1) {
    VoiceFrame v;
    v.id = id;
    v.clip = std::move(clip);
    v.position = position;
    // One clip sample per output frame, as clip and mixer both run at 1000 Hz.
    v.step = 1;
    v.gainLeft = v.gainRight = gain;
    return v;
}

TEST(VoiceMixer, KeepsItsOwnPositionBetweenSubmissions) {
    VoiceMixer m(1000);
    auto clip = ramp();
    std::vector<float> out(2 * 100);
    m.submit({voice(1, clip, 0)});
    m.mix(out.data(), 100);
    EXPECT_FLOAT_EQ(out[0], 0);
    // Left and right alternate, so index 2 * 99 is the left side of the last frame, holding sample
    // 99.
    EXPECT_NEAR(out[2 * 99], 0.099f, 1e-5);
    EXPECT_EQ(out[1], out[0]) << "mono plays on both sides";

    // The main thread is a little behind: playback carries on rather than repeating.
    m.submit({voice(1, clip, 50)});
    m.mix(out.data(), 100);
    // Sample 100 follows the 99 already played; obeying the submitted 50 would give 0.05 and an
    // audible repeat.
    EXPECT_NEAR(out[0], 0.100f, 1e-5);

    // A new id (restarted voice) starts where the main thread says.
    m.submit({voice(2, clip, 500)});
    m.mix(out.data(), 1);
    EXPECT_NEAR(out[0], 0.5f, 1e-5);
}

TEST(VoiceMixer, MixesGainsAndClampsTheSum) {
    VoiceMixer m(1000);
    auto clip = ramp();
    std::vector<float> out(2);
    VoiceFrame left = voice(1, clip, 500, 1);
    left.gainRight = 0;
    m.submit({left, voice(2, clip, 250, 0.5f)});
    m.mix(out.data(), 1);
    // Left gets 0.5 * 1 from the first voice and 0.25 * 0.5 from the second, 0.625 in all; right
    // hears only the second.
    EXPECT_NEAR(out[0], 0.5f + 0.125f, 1e-5);
    EXPECT_NEAR(out[1], 0.125f, 1e-5);

    m.submit({voice(3, clip, 900, 4), voice(4, clip, 900, 4)});
    m.mix(out.data(), 1);
    // The plain sum would be 2 * 0.9 * 4 = 7.2.
    EXPECT_EQ(out[0], 1.0f);
}

TEST(VoiceMixer, OneShotEndsInsideTheBuffer) {
    VoiceMixer m(1000);
    // Filled with 7 so that the zero below proves mix() wrote the silent part too.
    std::vector<float> out(2 * 20, 7);
    // Samples 990 to 999 fill frames 0 to 9, so frame 10 is the first without sound.
    m.submit({voice(1, ramp(), 990)});
    m.mix(out.data(), 20);
    EXPECT_GT(out[2 * 9], 0.9f);
    EXPECT_EQ(out[2 * 10], 0) << "silence after the clip's end";
}

// SDL reads the driver variable when audio is opened, so it is set before openDevice(). The
// source's time still follows engine frames: 30 / 60 = 0.5 s.
TEST(AudioDevice, DummyDriverPlaysWithoutASoundCard) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine engine;
    AudioSystem& audio = AudioSystem::get();
    ASSERT_TRUE(audio.openDevice());
    EXPECT_EQ(audio.device().driver(), "dummy");
    auto* s = GameObject::create("Siren")->addComponent<AudioSource>();
    s->clip = ramp();
    s->loop = true;
    s->play();
    engine.runFrames(30);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3);
}

} // namespace
} // namespace zd
