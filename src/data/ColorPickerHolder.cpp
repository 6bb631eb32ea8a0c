#include "data/ColorPickerHolder.h"

#include "platform/store/Prefs.h"

namespace ZantorGames {


std::string ColorPickerHolder::returnType() const {
    switch (colorType) {
    case Enums::Colors::Body: return "bodyColor";
    case Enums::Colors::Glass: return "glassColor";
    case Enums::Colors::Caliper: return "caliperColor";
    case Enums::Colors::Disk: return "diskColor";
    }
    return "";
}

// Colour keys put "_" between the car and the type; the picker keys do not.
std::string ColorPickerHolder::colorKey(const char* component) const {
    return carName + "_" + returnType() + "_" + component;
}
std::string ColorPickerHolder::pickerKey(const char* suffix) const { return carName + returnType() + suffix; }

vec4 ColorPickerHolder::color() const {
    auto& s = zd::prefs();
    return {s.getFloat(colorKey("R"), defaultColor.r), s.getFloat(colorKey("G"), defaultColor.g),
            s.getFloat(colorKey("B"), defaultColor.b), s.getFloat(colorKey("A"), defaultColor.a)};
}

void ColorPickerHolder::setColor(vec4 value) {
    auto& s = zd::prefs();
    s.setFloat(colorKey("R"), value.r);
    s.setFloat(colorKey("G"), value.g);
    s.setFloat(colorKey("B"), value.b);
    s.setFloat(colorKey("A"), value.a);
}

vec2 ColorPickerHolder::colorPickerPointerPosition() const {
    auto& s = zd::prefs();
    return {s.getFloat(pickerKey("picker_X_"), defaultColorPointerPosition.x),
            s.getFloat(pickerKey("picker_Y_"), defaultColorPointerPosition.y)};
}

void ColorPickerHolder::setColorPickerPointerPosition(vec2 value) {
    zd::prefs().setFloat(pickerKey("picker_X_"), value.x);
    zd::prefs().setFloat(pickerKey("picker_Y_"), value.y);
}

float ColorPickerHolder::colorPickerSliderPointerPosition() const {
    return zd::prefs().getFloat(pickerKey("slider"), defaultSliderValue);
}

void ColorPickerHolder::setColorPickerSliderPointerPosition(float value) {
    zd::prefs().setFloat(pickerKey("slider"), value);
}

} // namespace ZantorGames
