// Pictures drawn in code for the UI: rounded panels, circles, a check mark, an
// arrow and the colour wheel (hue around, saturation outwards, readable pixels).
#pragma once

#include "platform/render/Texture2D.h"

namespace zd::sprites {

/// White rounded rectangle with a soft edge, `radius` in pixels; its border makes sliced images keep the corners.
SpritePtr roundedRect(int width, int height, int radius);
SpritePtr circle(int diameter);
SpritePtr ring(int diameter, int thickness);
SpritePtr checkmark(int size);
/// Triangle pointing right.
SpritePtr arrow(int size);
/// Hue by angle (red at +X, counter-clockwise), saturation 0 at the centre to 1 at the rim,
/// value 1; transparent outside the disc.
SpritePtr colorWheel(int diameter);
/// HSV (each 0..1) to RGB.
vec3 hsvToRgb(vec3 hsv);

} // namespace zd::sprites
