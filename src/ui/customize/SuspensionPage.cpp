/*
 * Puts the car's stored values on four sliders at opening and applies each later change at once.
 * Thickness and stiffness go to the customisers, looked up anew at every change. The heights go
 * into the settings that show() took and from there to the car's controller.
 */
#include "ui/customize/SuspensionPage.h"

#include "data/CarData.h"
#include "garage/VehicleCustomizer.h"
#include "garage/VehicleWheelsCustomizer.h"
#include "garage/showroom/GarageController.h"
#include "ui/customize/CustomizePage.h"

namespace ZantorGames {
namespace {
zd::CarController* shownCar() {
    auto* garage = GarageController::instance();
    return garage ? garage->currentCarController() : nullptr;
}
} // namespace

void SuspensionPage::show() {
    SliderPage::show();
    // Taken before the binds, which read their starting values from it; when it is null they get 0
    // and height changes are ignored.
    data = shownCarData();
    bind(thicknessSlider, stored(data, Enums::Sliders::WheelThickness), &SuspensionPage::onChangetickness);
    bind(suspensionSlider, stored(data, Enums::Sliders::Suspension), &SuspensionPage::onChangeSuspension);
    bind(frontHeightSlider, stored(data, Enums::Sliders::FrontHeight), &SuspensionPage::onChangeFrontHeight);
    bind(backHeightSlider, stored(data, Enums::Sliders::BackHeight), &SuspensionPage::onChangeBackHeight);
}

void SuspensionPage::onBackMainGarage() { goTo<CustomizePage>(*this); }

void SuspensionPage::onChangetickness(float v) {
    if (auto* w = wheels()) w->wheelThickness(v);
}

void SuspensionPage::onChangeSuspension(float v) {
    if (auto* b = body()) b->changeSuspension(v);
}

void SuspensionPage::onChangeFrontHeight(float v) {
    if (!data) return;
    data->setFrontBodyHeight(v);
    // The controller gets the height as the settings return it, not the raw slider value.
    if (auto* car = shownCar()) car->setFrontSuspensionDistances(data->frontBodyHeight());
}

void SuspensionPage::onChangeBackHeight(float v) {
    if (!data) return;
    data->setBackBodyHeight(v);
    if (auto* car = shownCar()) car->setRearSuspensionDistances(data->backBodyHeight());
}

} // namespace ZantorGames
