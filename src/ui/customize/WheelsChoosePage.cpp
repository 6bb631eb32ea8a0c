/*
 * Binds the camber and wheel size sliders to the shown car at opening, and passes their changes to
 * its wheels customiser, which is looked up at each change.
 */
#include "ui/customize/WheelsChoosePage.h"

#include "data/CarData.h"
#include "garage/VehicleWheelsCustomizer.h"
#include "ui/customize/CustomizePage.h"

namespace ZantorGames {

void WheelsChoosePage::show() {
    SliderPage::show();
    CarData* data = shownCarData();
    bind(chambersSlider, stored(data, Enums::Sliders::Camber), &WheelsChoosePage::onChamberChange);
    // Without a car there is no range to take, so the slider keeps its old limits.
    if (auto* s = wheelSizeSlider.get(); s && data) {
        // The range first, so the stored value is not clamped by the previous car's range.
        s->onValueChanged.removeAllListeners();
        // Moving a limit can shift the slider's current value; a listener still attached would
        // store that shifted size for the newly shown car.
        s->setMinValue(data->wheelSizeMinMax[0]);
        s->setMaxValue(data->wheelSizeMinMax[1]);
    }
    bind(wheelSizeSlider, stored(data, Enums::Sliders::WheelSize), &WheelsChoosePage::onSizeChange);
}

void WheelsChoosePage::onBackMainGarage() { goTo<CustomizePage>(*this); }

void WheelsChoosePage::onChamberChange(float v) {
    if (auto* w = wheels()) w->wheelCambers(v);
}

void WheelsChoosePage::onSizeChange(float v) {
    VehicleWheelsCustomizer* w = wheels();
    if (!w) return;
    if (CarData* data = w->carDataHolder()) data->setCarSettingsSliderValue(v, Enums::Sliders::WheelSize);
    w->setWheelsSize(v, -1);
}

} // namespace ZantorGames
