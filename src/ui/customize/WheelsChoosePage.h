// The wheels page: camber and wheel size sliders (the size range is the car's)
// beside the disk and tyre choosers, with the camera on a wheel.
#pragma once

#include "ui/customize/SliderPage.h"

namespace ZantorGames {

class WheelsChoosePage : public SliderPage {
public:
    zd::Ref<zd::Slider> chambersSlider;
    zd::Ref<zd::Slider> wheelSizeSlider;

    WheelsChoosePage() : SliderPage(Enums::GarageCameraState::Wheel) {}

    void show() override;
    void onBackMainGarage();
    void onSettingsPage() { openSettings(); }
    void onChamberChange(float v);
    void onSizeChange(float v);
};

} // namespace ZantorGames
