// The car on show in a headless garage, a canvas at a scale other than one (so
// pixel and canvas units differ), and a picker for one paint slot of that car.
#pragma once

#include "garage/CustomizerFixture.h"
#include "garage/colorpicker/ar_colorPicker.h"
#include "platform/ui/Canvas.h"

namespace ZantorGames::test {

class PickerFixture : public CustomizerFixture {
public:
    static constexpr float kScale = 1.5f;

protected:

    PickerFixture();
    /// A picker for `slot` on a page that is shown at once.
    ar_colorPicker& openPicker(Enums::Colors slot, float diameter = 348);
    /// Hides the picker's page, as leaving it does.
    void closePicker();
    void dragTo(zd::vec2 screen);
    void setSlider(float v);
    /// The wheel's centre on screen (pixels).
    zd::vec2 wheelCentre() const;
    zd::vec2 pointerScreen() const;
    /// The colour the wheel shows at `radii` from its centre (x right, y up), at full value.
    static zd::vec3 wheelColorAt(zd::vec2 radii);

    CarData& shown() { return *GameData::instance()->getCurrentCarData(); }

    zd::GameObject* car = nullptr;
    zd::Canvas* canvas = nullptr;
    zd::GameObject* page = nullptr;
    ar_colorPicker* picker = nullptr;
};

} // namespace ZantorGames::test
