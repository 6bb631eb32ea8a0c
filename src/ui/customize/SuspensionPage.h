// The suspension page: wheel thickness, suspension stiffness and the front and
// back body heights. The camera stays where the previous page put it.
#pragma once

#include "ui/customize/SliderPage.h"

namespace ZantorGames {

class SuspensionPage : public SliderPage {
public:
    zd::Ref<zd::Slider> thicknessSlider;
    zd::Ref<zd::Slider> suspensionSlider;
    zd::Ref<zd::Slider> frontHeightSlider;
    zd::Ref<zd::Slider> backHeightSlider;
    /// The shown car's settings, taken when the page opens (the catalogue owns them).
    CarData* data = nullptr;

    SuspensionPage() : SliderPage(std::nullopt) {}

    void show() override;
    void onBackMainGarage();
    void onSettingsPage() { openSettings(); }
    void onChangetickness(float v);
    void onChangeSuspension(float v);
    void onChangeFrontHeight(float v);
    void onChangeBackHeight(float v);
};

} // namespace ZantorGames
