/*
 * Keeps one slot's colour and picker positions in the save store, one float per component. Reads
 * pass the slot's own default and a range to storedFloat, while writes go straight to the store.
 * Keys are built from carName and returnType, so both must be set before the first read or write
 * and stay the same afterwards, or saved choices are no longer found.
 */
#include "data/ColorPickerHolder.h"

#include "data/StoredValues.h"
#include "platform/store/Prefs.h"

namespace ZantorGames {
namespace {
// The picker's pointer sits on a wheel a few hundred units across; anything far off it is not a position.
constexpr float kPointerReach = 10000;
} // namespace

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
    // A body slot with carName "G63" keeps its red component under "G63_bodyColor_R".
    return carName + "_" + returnType() + "_" + component;
}
// The same slot keeps its slider under "G63bodyColorslider". These spellings are part of existing
// saves, so changing one loses what the player chose.
std::string ColorPickerHolder::pickerKey(const char* suffix) const { return carName + returnType() + suffix; }

vec4 ColorPickerHolder::color() const {
    return {storedFloat(colorKey("R"), defaultColor.r, 0, 1), storedFloat(colorKey("G"), defaultColor.g, 0, 1),
            storedFloat(colorKey("B"), defaultColor.b, 0, 1), storedFloat(colorKey("A"), defaultColor.a, 0, 1)};
}

void ColorPickerHolder::setColor(vec4 value) {
    auto& s = zd::prefs();
    s.setFloat(colorKey("R"), value.r);
    s.setFloat(colorKey("G"), value.g);
    s.setFloat(colorKey("B"), value.b);
    s.setFloat(colorKey("A"), value.a);
}

vec2 ColorPickerHolder::colorPickerPointerPosition() const {
    return {storedFloat(pickerKey("picker_X_"), defaultColorPointerPosition.x, -kPointerReach, kPointerReach),
            storedFloat(pickerKey("picker_Y_"), defaultColorPointerPosition.y, -kPointerReach, kPointerReach)};
}

void ColorPickerHolder::setColorPickerPointerPosition(vec2 value) {
    zd::prefs().setFloat(pickerKey("picker_X_"), value.x);
    zd::prefs().setFloat(pickerKey("picker_Y_"), value.y);
}

float ColorPickerHolder::colorPickerSliderPointerPosition() const {
    return storedFloat(pickerKey("slider"), defaultSliderValue, 0, 1);
}

void ColorPickerHolder::setColorPickerSliderPointerPosition(float value) {
    zd::prefs().setFloat(pickerKey("slider"), value);
}

} // namespace ZantorGames
