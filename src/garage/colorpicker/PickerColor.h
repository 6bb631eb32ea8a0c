// Colour maths of the picker: the slider sets the brightness of a body, caliper or
// disk colour (hue and saturation kept) and the opacity of the glass.
#pragma once

#include "data/Enums.h"
#include "platform/core/Math.h"

namespace ZantorGames::PickerColor {

/// Hue, saturation and value, each 0..1 (the standard HSV model).
zd::vec3 rgbToHsv(zd::vec3 rgb);
/// The colour a slot shows for a sampled colour and a slider value: glass takes the
/// slider as its alpha; every other slot takes it as the value, opaque.
zd::vec4 applySlider(Enums::Colors slot, zd::vec4 sampled, float slider);

} // namespace ZantorGames::PickerColor
