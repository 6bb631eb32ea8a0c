/*
 * Applies paint, body heights and suspension stiffness to a car, either from its saved data or
 * from values received for a remote car. awake finds the controller and the materials that the
 * setters write to, so it has to run before them. onEnable paints at once and schedules initialize
 * for the rest. isRemote separates the two sources: once it is set, saved values are no longer
 * re-applied.
 */
#include "garage/VehicleCustomizer.h"

#include "data/VehicleCustomizerData.h"
#include "garage/VehicleWheelsCustomizer.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"

namespace ZantorGames {

void VehicleCustomizer::awake() {
    vcx_CarController = gameObject().getComponent<zd::CarController>();
    // Own copies, so painting one car never paints another built from the same template.
    if (zd::MeshRenderer* body = bodyColorRenderer.get()) {
        body->ownMaterial();
        // Taken after ownMaterial, so later colour changes reach this car's own copy.
        bodyColorMaterial = body->material;
    }
    if (zd::MeshRenderer* glass = windowGlassRenderer.get()) {
        glass->ownMaterial();
        windowGlassMaterial = glass->material;
    }
}

void VehicleCustomizer::onEnable() {
    // The registry holds one current car, so the one enabled last replaces the one before.
    if (auto* registry = VehicleCustomizerData::instance()) registry->currentVehicleCustomizer = this;
    // The paint goes on now, so the car's first visible frame already has it; the rest
    // waits for the delayed set-up, when the car's parts are all in place.
    applyStoredColors();
    // initialize checks isRemote when it runs, so a car set up for online play within the delay
    // keeps its received values.
    invoke([this] { initialize(); }, initializeDelay);
}

void VehicleCustomizer::applyStoredColors() {
    if (isRemote) return;
    CarData* car = carDataHolder();
    if (!car) return;
    setupVehicleColors(car->getCarSpecificColor(Enums::Colors::Body), car->getCarSpecificColor(Enums::Colors::Glass),
                       car->getCarSpecificColor(Enums::Colors::Disk), car->getCarSpecificColor(Enums::Colors::Caliper));
}

VehicleWheelsCustomizer* VehicleCustomizer::wheels() const { return gameObject().getComponent<VehicleWheelsCustomizer>(); }

// Fetches the data through the wheels customiser on first need and keeps it. While none is found,
// data stays empty and the next call tries again, so callers must handle null.
CarData* VehicleCustomizer::carDataHolder() {
    if (!data)
        if (VehicleWheelsCustomizer* w = wheels()) {
            // Called for its effect on the customiser's data, which is read on the next line.
            w->carDataHolder();
            data = w->data;
        }
    return data.get();
}

void VehicleCustomizer::initialize() {
    if (isRemote) return;
    CarData* car = carDataHolder();
    if (!car) return;
    setSuspension(car->getCarSettingsSliderValue(Enums::Sliders::Suspension));
    setupVehicleBody(car->frontBodyHeight(), car->backBodyHeight());
    applyStoredColors();
}

void VehicleCustomizer::setupVehicleForOnline(const VehicleBodyParams& p) {
    setSuspension(p.suspension);
    setupVehicleBody(p.frontHeight, p.backHeight);
    // From here on, initialize and applyStoredColors return early, so the local player's saved
    // settings cannot overwrite the received ones.
    isRemote = true;
    setupVehicleColors(p.bodyColor, p.glassColor, p.diskColor, p.caliperColor);
}

void VehicleCustomizer::setupVehicleColors(zd::vec4 bodyColor, zd::vec4 glassColor, zd::vec4 diskColor, zd::vec4 caliperColor) {
    setColorByType(Enums::Colors::Body, bodyColor);
    setColorByType(Enums::Colors::Glass, glassColor);
    setColorByType(Enums::Colors::Disk, diskColor);
    setColorByType(Enums::Colors::Caliper, caliperColor);
}

void VehicleCustomizer::setColorByType(Enums::Colors colors, zd::vec4 color) {
    switch (colors) {
    case Enums::Colors::Body:
        // A car with no body renderer assigned has no material here, and its colour is skipped.
        if (bodyColorMaterial) bodyColorMaterial->color = color;
        break;
    case Enums::Colors::Glass:
        if (windowGlassMaterial) windowGlassMaterial->color = color;
        break;
    case Enums::Colors::Caliper:
        if (VehicleWheelsCustomizer* w = wheels()) w->setCaliperColors(color);
        break;
    case Enums::Colors::Disk:
        if (VehicleWheelsCustomizer* w = wheels()) w->setDiskColors(color);
        // The disk colour also tints the tyre smoke, even on a car without a wheels customiser.
        if (zd::CarController* c = vcx_CarController.get()) c->setTyreSmokeColor(0, color);
        break;
    default:
        break;
    }
}

void VehicleCustomizer::changeSuspension(float newValue) {
    // Without car data the new value is not stored but still reaches the car.
    if (CarData* car = carDataHolder()) car->setCarSettingsSliderValue(newValue, Enums::Sliders::Suspension);
    setSuspension(newValue);
}

void VehicleCustomizer::setSuspension(float v) {
    zd::CarController* c = vcx_CarController.get();
    if (!c) return;
    // Front and rear get equal values. A slider at 0.5 gives a spring of 55000 and a damper of
    // 5500; the damper stays a tenth of the spring over the whole range.
    c->setFrontSuspensionsSpring(springFor(v));
    c->setRearSuspensionsSpring(springFor(v));
    c->setFrontSuspensionsDamper(damperFor(v));
    c->setRearSuspensionsDamper(damperFor(v));
}

// The heights are passed on as suspension distances, without clamping, and nothing happens on an
// object with no car controller.
void VehicleCustomizer::setupVehicleBody(float front, float back) {
    zd::CarController* c = vcx_CarController.get();
    if (!c) return;
    c->setFrontSuspensionDistances(front);
    c->setRearSuspensionDistances(back);
}

} // namespace ZantorGames
