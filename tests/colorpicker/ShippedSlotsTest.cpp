// The shipped colour slots: leaving the picker untouched stores the colour under its
// default pointer and slider, so those must give back the slot's default colour.
#include "data/ColorPickerHolder.h"
#include "data/DataAssets.h"
#include "garage/colorpicker/PickerColor.h"
#include "platform/core/Engine.h"
#include "platform/ui/Sprites.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ZantorGames {
namespace {

TEST(ShippedColourSlots, DefaultPointerAndSliderGiveTheDefaultColour) {
    zd::Engine engine;
    ASSERT_TRUE(registerDataAssets(engine.resources(), ZD_ASSET_DIR));
    auto paths = engine.resources().assetPaths("ColorHolders/");
    ASSERT_EQ(paths.size(), 20u);
    for (const auto& path : paths) {
        auto slot = engine.resources().load<ColorPickerHolder>(path);
        ASSERT_TRUE(slot) << path;
        zd::vec2 p = slot->defaultColorPointerPosition;
        float hue = std::atan2(p.y, p.x) / (2 * 3.14159265f);
        if (hue < 0) hue += 1;
        // The wheel: hue on the angle, saturation on the distance from the centre (in radii).
        zd::vec4 sampled{zd::sprites::hsvToRgb({hue, std::min(glm::length(p), 1.0f), 1}), 1};
        zd::vec4 shown = PickerColor::applySlider(slot->colorType, sampled, slot->defaultSliderValue);
        zd::vec4 want = slot->defaultColor;
        if (slot->colorType == Enums::Colors::Glass) {
            EXPECT_NEAR(shown.a, want.a, 0.01f) << path;
        } else {
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(shown[i], want[i], 0.02f) << path << " channel " << i;
        }
    }
}

} // namespace
} // namespace ZantorGames
