// One paintable part of one car (a colour slot): the designers' default colour and
// picker positions, and the player's choice kept in the save store.
#pragma once

#include "data/Enums.h"
#include "data/DataMath.h"

#include <string>

namespace ZantorGames {

class ColorPickerHolder {
public:
    /// Prefix of the slot's keys (the car's key prefix).
    std::string carName;
    Enums::Colors colorType = Enums::Colors::Body;
    /// r, g, b, a in 0..1.
    vec4 defaultColor{1, 1, 1, 1};
    vec2 defaultColorPointerPosition{0, 0};
    /// Brightness (opacity for the glass) slider position.
    float defaultSliderValue = 1;

    /// "bodyColor", "glassColor", "caliperColor", "diskColor"; empty for any other type.
    std::string returnType() const;

    vec4 color() const;
    void setColor(vec4 value);
    vec2 colorPickerPointerPosition() const;
    void setColorPickerPointerPosition(vec2 value);
    float colorPickerSliderPointerPosition() const;
    void setColorPickerSliderPointerPosition(float value);

private:
    std::string colorKey(const char* component) const;
    std::string pickerKey(const char* suffix) const;
};

} // namespace ZantorGames
