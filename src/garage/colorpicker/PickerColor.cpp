/*
 * Splits a sampled colour into hue, saturation and value so that the slider can replace the value
 * alone.
 */
#include "garage/colorpicker/PickerColor.h"

#include "platform/ui/Sprites.h"

#include <algorithm>

namespace ZantorGames::PickerColor {

zd::vec3 rgbToHsv(zd::vec3 rgb) {
    float hi = std::max({rgb.r, rgb.g, rgb.b});
    float lo = std::min({rgb.r, rgb.g, rgb.b});
    float range = hi - lo;
    float hue = 0;
    if (range > 0) {
        if (hi == rgb.r) hue = (rgb.g - rgb.b) / range;
        else if (hi == rgb.g) hue = 2 + (rgb.b - rgb.r) / range;
        else hue = 4 + (rgb.r - rgb.g) / range;
        hue /= 6;
        // Reds leaning towards blue come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, which
        // wraps to 0.917.
        if (hue < 0) hue += 1;
    }
    return {hue, hi > 0 ? range / hi : 0, hi};
}

zd::vec4 applySlider(Enums::Colors slot, zd::vec4 sampled, float slider) {
    if (slot == Enums::Colors::Glass) return {zd::vec3(sampled), slider};
    zd::vec3 hsv = rgbToHsv(zd::vec3(sampled));
    return {zd::sprites::hsvToRgb({hsv.x, hsv.y, slider}), 1};
}

} // namespace ZantorGames::PickerColor
