/*
 * Builds the game's synthesised clips and checks length, loudness, loop seam, repeatability and
 * their use as assets. A table of cases runs the same checks over each clip by name, and the other
 * tests look at properties that belong to single sounds. Clips are made by synth::build() or by a
 * function of their own; registerSynthClips() offers them under "Sounds/" through the engine's
 * resources.
 */
#include "platform/audio/GameAudio.h"
#include "platform/audio/Synth.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

// Both limits are inclusive, so equal ones demand an exact length: the engine loop must last 1 s,
// not nearly 1 s.
struct ClipCase {
    const char* name;
    float minSeconds, maxSeconds;
};

class SynthClips : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SynthClips, HaveTheirLengthAndAreAudible) {
    const auto& clip = GetParam();
    AudioClipPtr c = synth::build(clip.name);
    // Stops here on an unknown name, before the null clip is used.
    ASSERT_TRUE(c) << clip.name;
    EXPECT_EQ(c->name(), clip.name);
    EXPECT_EQ(c->channels(), 1);
    EXPECT_EQ(c->frequency(), synth::kRate);
    EXPECT_GE(c->length(), clip.minSeconds);
    EXPECT_LE(c->length(), clip.maxSeconds);
    EXPECT_GT(c->rms(), 0.02f) << "not silent";
    EXPECT_LE(c->peak(), 1.0f) << "no clipping";
    // Together with the limit above, the loudest sample lies over 0.5 and at most 1.
    EXPECT_GT(c->peak(), 0.5f);
}

// Clicks are short so a button answers at once; loops are whole seconds.
INSTANTIATE_TEST_SUITE_P(All, SynthClips,
                         ::testing::Values(ClipCase{"buttonClick", 0.02f, 0.06f}, ClipCase{"buttonClick2", 0.02f, 0.06f},
                                           ClipCase{"buttonClickFail", 0.1f, 0.4f}, ClipCase{"engine", 1, 1},
                                           ClipCase{"siren", 2, 2}, ClipCase{"beep", 0.1f, 0.3f},
                                           ClipCase{"beepGo", 0.3f, 0.8f}, ClipCase{"explosion", 1, 3},
                                           ClipCase{"chime", 0.5f, 1.5f}, ClipCase{"chimeUp", 0.5f, 1.5f},
                                           ClipCase{"hit", 0.3f, 0.8f}));

TEST(Synth, EveryNameBuildsAndOthersDoNot) {
    // The count matches the table's rows; a new clip needs a row there as well as a new number
    // here.
    EXPECT_EQ(synth::clipNames().size(), 11u);
    for (const auto& n : synth::clipNames()) EXPECT_TRUE(synth::build(n)) << n;
    EXPECT_FALSE(synth::build("horn"));
}

TEST(Synth, ClickVariantsDiffer) {
    auto a = synth::click(), b = synth::click2(), f = synth::failBuzz();
    EXPECT_NE(a->samples(), b->samples());
    // The length table alone would allow 0.1 s against 0.06 s, so the ratio is checked separately.
    EXPECT_GT(f->length(), 3 * a->length()) << "the refusal is a longer buzz";
}

TEST(Synth, SirenLoopJoinsWithoutAJump) {
    auto s = synth::siren();
    const auto& v = s->samples();
    // The step across the seam is no bigger than a step inside the sound.
    float largest = 0;
    // Finds the biggest jump between neighbouring samples, the yardstick for the jump from the
    // last sample back to the first.
    for (size_t i = 1; i < v.size(); ++i) largest = std::max(largest, std::fabs(v[i] - v[i - 1]));
    EXPECT_LE(std::fabs(v.front() - v.back()), largest * 1.01f);
}

TEST(Synth, SameClipsEveryTime) {
    // Two separate builds must match sample for sample, so any noise has to start from the same
    // state on each call.
    EXPECT_EQ(synth::explosion()->samples(), synth::explosion()->samples());
}

TEST(Synth, EnginePitchFollowsRpmWithinLimits) {
    EXPECT_FLOAT_EQ(synth::enginePitch(synth::kEngineClipRpm), 1);
    EXPECT_LT(synth::enginePitch(2000), synth::enginePitch(3000));
    // At rest the pitch is held at 0.5 rather than 0, and very high revs are held at 4.
    EXPECT_FLOAT_EQ(synth::enginePitch(0), 0.5f);
    EXPECT_FLOAT_EQ(synth::enginePitch(50000), 4);
}

TEST(Synth, ClipsAreAssetsBySoundsPath) {
    Engine engine;
    registerSynthClips(engine.resources());
    auto c = engine.resources().load<AudioClip>("Sounds/buttonClick2");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name(), "buttonClick2");
    // Compares pointers, so a second clip with equal samples would fail.
    EXPECT_EQ(engine.resources().load<AudioClip>("Sounds/buttonClick2"), c) << "built once, then cached";
    EXPECT_EQ(engine.resources().assetPaths("Sounds/").size(), synth::clipNames().size());
}

} // namespace
} // namespace zd
