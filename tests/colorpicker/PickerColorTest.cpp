// The slider's colour rule on its own: brightness keeps hue and saturation, glass
// opacity keeps the tint.
#include "garage/colorpicker/PickerColor.h"

#include "platform/ui/Sprites.h"

#include <gtest/gtest.h>

namespace ZantorGames {
namespace {

using zd::vec3;
using zd::vec4;

// Hue is counted in turns from 0 to 1, so green sits at 1/3 and blue at 2/3. Saturation and value
// also run from 0 to 1.
struct HsvCase {
    vec3 rgb;
    vec3 hsv;
};

class RgbToHsv : public ::testing::TestWithParam<HsvCase> {};

TEST_P(RgbToHsv, MatchesTheStandardModelAndRoundTrips) {
    const HsvCase& c = GetParam();
    vec3 hsv = PickerColor::rgbToHsv(c.rgb);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(hsv[i], c.hsv[i], 1e-5f) << i;
    vec3 back = zd::sprites::hsvToRgb(hsv);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], c.rgb[i], 1e-5f) << i;
}

// Black and the greys have no hue, so zero is expected, and black must not divide by its zero
// maximum. For {1, 0, 0.5} the red sector gives (0 - 0.5) / 1 / 6 = -1/12, which wraps to 11/12.
// For {0.8, 0.6, 0.4} hue is 0.2 / 0.4 / 6 = 1/12 and saturation is 0.4 / 0.8 = 0.5.
INSTANTIATE_TEST_SUITE_P(Colours, RgbToHsv,
                         ::testing::Values(HsvCase{{0, 0, 0}, {0, 0, 0}}, HsvCase{{1, 1, 1}, {0, 0, 1}},
                                           HsvCase{{1, 0, 0}, {0, 1, 1}}, HsvCase{{0, 0.5f, 0}, {1 / 3.f, 1, 0.5f}},
                                           HsvCase{{0, 0, 1}, {2 / 3.f, 1, 1}},
                                           HsvCase{{1, 0, 0.5f}, {11 / 12.f, 1, 1}},
                                           HsvCase{{0.8f, 0.6f, 0.4f}, {1 / 12.f, 0.5f, 0.8f}}));

TEST(ApplySlider, BrightnessKeepsHueAndSaturationAndIsOpaque) {
    // The input's value is its largest channel, 0.8, so a slider at 0.4 halves all three channels.
    // The incoming alpha of 0.2 must not survive.
    vec4 out = PickerColor::applySlider(Enums::Colors::Caliper, {0.8f, 0.6f, 0.4f, 0.2f}, 0.4f);
    EXPECT_NEAR(out.r, 0.4f, 1e-5f);
    EXPECT_NEAR(out.g, 0.3f, 1e-5f);
    EXPECT_NEAR(out.b, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(out.a, 1);
}

TEST(ApplySlider, GlassKeepsItsTintAndTakesTheSliderAsOpacity) {
    // The comparison is exact, so the tint has to come through bit for bit.
    EXPECT_EQ(PickerColor::applySlider(Enums::Colors::Glass, {0.8f, 0.6f, 0.4f, 1}, 0.25f), vec4(0.8f, 0.6f, 0.4f, 0.25f));
}

} // namespace
} // namespace ZantorGames
