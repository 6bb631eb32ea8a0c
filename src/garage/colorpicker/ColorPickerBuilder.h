// Builds a colour picker for a page: the colour wheel with its pointer and, below
// it, the brightness (glass: opacity) slider over a swatch of the current colour.
#pragma once

#include "data/Enums.h"
#include "platform/core/Math.h"

#include <string>

namespace zd {
class GameObject;
}

namespace ZantorGames {

class ar_colorPicker;

namespace ui {

/// Wheel diameter (canvas units) whose rim the default reach of 174 meets.
inline constexpr float kColorWheelDiameter = 348;

/// The wheel is named `name` (scripts drag it by that name) and sits with its slider
/// "m_SliderValue" in a group `name` + "Group" under `parent`, anchored like the
/// zd::ui factories. The pointer's stored position is in wheel radii from the centre,
/// so it survives other wheel sizes. The pointer's reach is the wheel's rim, except
/// for the glass, whose reach is always 174 units: give it the default diameter.
ar_colorPicker* createColorPicker(const std::string& name, zd::GameObject* parent, Enums::Colors slot,
                                  zd::vec2 anchor, zd::vec2 position, float diameter = kColorWheelDiameter);

} // namespace ui
} // namespace ZantorGames
