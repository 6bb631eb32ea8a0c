/*
 * Gives four assist sliders one common path. show() takes the car's settings and controller and
 * binds each slider at its stored value; every change handler then calls tune() with its slider,
 * controller field and getter. Both are refreshed only in show(), so a change of car needs the
 * page opened again.
 */
#include "ui/customize/SystemPage.h"

#include "data/CarData.h"
#include "garage/showroom/GarageController.h"
#include "ui/customize/CustomizePage.h"

namespace ZantorGames {

void SystemPage::show() {
    SliderPage::show();
    data = shownCarData();
    auto* garage = GarageController::instance();
    carController = garage ? garage->currentCarController() : nullptr;
    bind(tcSlider, stored(data, Enums::Sliders::TC), &SystemPage::onTCChange);
    bind(brakeAssistSlider, stored(data, Enums::Sliders::BrakeAssist), &SystemPage::onBrakeAssistChange);
    bind(steeringAssistSlider, stored(data, Enums::Sliders::SteeringAssist), &SystemPage::onSteeringAssistChange);
    bind(antiRollSlider, stored(data, Enums::Sliders::AntiRoll), &SystemPage::onAntiRollChange);
}

void SystemPage::onBackMainGarage() { goTo<CustomizePage>(*this); }

// The store comes first because the getter takes no argument and can see the new value only
// through the settings. For example, onTCChange(0.5) stores 0.5 under TC, then writes getTC() to
// TCSStrength. With no controller the value is still stored.
void SystemPage::tune(float v, Enums::Sliders slider, float zd::CarController::*field, float (CarData::*mapped)() const) {
    if (!data) return;
    data->setCarSettingsSliderValue(v, slider);
    if (auto* car = carController.get()) car->*field = (data->*mapped)();
}

void SystemPage::onTCChange(float v) { tune(v, Enums::Sliders::TC, &zd::CarController::TCSStrength, &CarData::getTC); }

void SystemPage::onBrakeAssistChange(float v) {
    tune(v, Enums::Sliders::BrakeAssist, &zd::CarController::ABSThreshold, &CarData::getBrakeAssist);
}

void SystemPage::onSteeringAssistChange(float v) {
    tune(v, Enums::Sliders::SteeringAssist, &zd::CarController::steerHelperLinearVelStrength, &CarData::getSteeringAssist);
}

void SystemPage::onAntiRollChange(float v) {
    tune(v, Enums::Sliders::AntiRoll, &zd::CarController::ESPStrength, &CarData::getAntiRoll);
}

} // namespace ZantorGames
