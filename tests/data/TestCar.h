// A car asset made in code, with defaults that differ from every stock value so a
// test can tell which default a property fell back to.
#pragma once

#include "data/CarData.h"

#include <memory>

namespace ZantorGames::test {

// Pointer position and slider value are the same for all slots made here. Only car, part and
// colour tell two slots apart.
inline std::shared_ptr<ColorPickerHolder> testSlot(const std::string& car, Enums::Colors part, vec4 colour) {
    auto s = std::make_shared<ColorPickerHolder>();
    s->carName = car;
    s->colorType = part;
    s->defaultColor = colour;
    s->defaultColorPointerPosition = {0.25f, 0.75f};
    s->defaultSliderValue = 0.6f;
    return s;
}

inline std::shared_ptr<CarData> makeTestCar(Enums::Cars which = Enums::Cars::Dodge, int price = 5000) {
    auto c = std::make_shared<CarData>();
    c->car = which;
    // Set before the colour slots below, which copy it. It also begins the car's store keys, as in
    // Dodge_tyre_index.
    c->carName = std::string(nameOf(which));
    c->price = price;
    c->wheelSizeInPercents = {100, 110, 90, 95, 105, 120};
    c->wheelColliderSize = {0.5f, 0.6f, 0.4f, 0.45f, 0.55f, 0.7f};
    // The default of 1.25 set below lies inside this range; a stored 40 lies outside and must be
    // refused.
    c->wheelSizeMinMax = {1.0f, 2.0f};
    c->enginePowerMinMax = {300, 700};
    c->brakesPowerMinMax = {1000, 3000};
    c->transmissionPowerMinMax = {0.5f, 1.5f};
    c->bodyHeightMinMax = {0.1f, 0.3f};
    // Differs from the tyre index, so a mix-up of the two shows.
    c->defaultDiskIndex = 7;
    c->defaultTyreIndex = 2;
    c->defaultSizeSliderValue = 1.25f;
    c->defaultAntiRoll = 0.3f;
    c->defaultTC = 0.35f;
    c->defaultBrakeAssist = 0.4f;
    c->defaultSteeringAssist = 0.45f;
    // A test that stores 1 can tell the stored layout from this default.
    c->engineBalance = 2;
    c->bodyColorHolder = testSlot(c->carName, Enums::Colors::Body, {0.9f, 0.1f, 0.1f, 1});
    c->glassColorHolder = testSlot(c->carName, Enums::Colors::Glass, {0.1f, 0.1f, 0.1f, 0.5f});
    c->caliperColorHolder = testSlot(c->carName, Enums::Colors::Caliper, {1, 1, 0, 1});
    c->diskColorHolder = testSlot(c->carName, Enums::Colors::Disk, {0.3f, 0.3f, 0.3f, 1});
    return c;
}

} // namespace ZantorGames::test
