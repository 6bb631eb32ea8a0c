/*
 * Looks up the shown car's customisers and settings through one registry, afresh on each call, and
 * passes a missing link on as null.
 */
#include "ui/customize/SliderPage.h"

#include "data/CarData.h"
#include "data/VehicleCustomizerData.h"
#include "garage/VehicleCustomizer.h"
#include "garage/VehicleWheelsCustomizer.h"

namespace ZantorGames {

VehicleWheelsCustomizer* SliderPage::wheels() {
    auto* reg = VehicleCustomizerData::instance();
    return reg ? reg->currentVehicleWheelsCustomizer.get() : nullptr;
}

VehicleCustomizer* SliderPage::body() {
    auto* reg = VehicleCustomizerData::instance();
    return reg ? reg->currentVehicleCustomizer.get() : nullptr;
}

// Settings are reached by way of the wheels customiser, so without one there are none, even if a
// body customiser exists.
CarData* SliderPage::shownCarData() {
    VehicleWheelsCustomizer* w = wheels();
    return w ? w->carDataHolder() : nullptr;
}

float SliderPage::stored(CarData* data, Enums::Sliders slider) {
    return data ? data->getCarSettingsSliderValue(slider) : 0;
}

} // namespace ZantorGames
