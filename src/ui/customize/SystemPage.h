// The driving-assist page: traction control, brake assist, steering assist and
// anti-roll, each mapped into the car's own range and set on its controller.
#pragma once

#include "platform/vehicle/CarController.h"
#include "ui/customize/SliderPage.h"

namespace ZantorGames {

class SystemPage : public SliderPage {
public:
    zd::Ref<zd::Slider> tcSlider;
    zd::Ref<zd::Slider> brakeAssistSlider;
    zd::Ref<zd::Slider> steeringAssistSlider;
    zd::Ref<zd::Slider> antiRollSlider;
    /// The shown car's settings and controller, taken when the page opens.
    CarData* data = nullptr;
    zd::Ref<zd::CarController> carController;

    SystemPage() : SliderPage(std::nullopt) {}

    void show() override;
    void onBackMainGarage();
    void onSettingsPage() { openSettings(); }
    void onTCChange(float v);
    void onBrakeAssistChange(float v);
    void onSteeringAssistChange(float v);
    void onAntiRollChange(float v);

private:
    /// Stores `v` and, when a car is on show, hands it the mapped value.
    void tune(float v, Enums::Sliders slider, float zd::CarController::*field, float (CarData::*mapped)() const);
};

} // namespace ZantorGames
