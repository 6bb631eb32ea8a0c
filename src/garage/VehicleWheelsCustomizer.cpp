/*
 * Turns stored or received wheel choices into scene objects, collider radii and controller
 * settings. The setters with a save flag work on the car data: they store the choice if asked,
 * look up the remaining values and pass on to the overloads that only apply them. A remote car
 * enters at those overloads directly. Both ways end in rebuild, which swaps template copies under
 * the four holders, and in setWheelsSize. awake has to come first, because rebuild reads the
 * rotations and the camber and assist code reads the controller stored there.
 */
#include "garage/VehicleWheelsCustomizer.h"

#include "data/GameData.h"
#include "data/VehicleCustomizerData.h"
#include "garage/DriveLayout.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"

#include <string_view>

namespace ZantorGames {

// The data is looked up on first use and then kept. While the lookup yields nothing, the pointer
// stays empty and the next call tries again, so each caller has to test for null.
CarData* VehicleWheelsCustomizer::carDataHolder() {
    if (!data)
        if (GameData* game = GameData::instance()) data = game->getCarData(carName);
    return data.get();
}

void VehicleWheelsCustomizer::awake() {
    // The constructor takes w first, so this is the identity. Wheels 2 and 3 get the half turn
    // about the up axis so that the same templates face outwards on the other side.
    const zd::quat none(1, 0, 0, 0);
    const zd::quat halfTurn = glm::angleAxis(glm::pi<float>(), zd::axis::up);
    wheelRotationArray = {none, none, halfTurn, halfTurn};
    vcx_CarController = gameObject().getComponent<zd::CarController>();
    // Started last, since the setup reads the rotations and the controller stored above.
    startRoutine(setupRoutine());
}

void VehicleWheelsCustomizer::onEnable() {
    if (auto* registry = VehicleCustomizerData::instance()) registry->currentVehicleWheelsCustomizer = this;
}

// Without car data this returns a default Wheel.
Wheel VehicleWheelsCustomizer::storedTyre() {
    CarData* car = carDataHolder();
    Wheel info;
    if (!car) return info;
    info.wheelIndex = car->tyreIndex();
    info.wheelObjectPath = car->selectedCarTyrePath();
    return info;
}

zd::Routine VehicleWheelsCustomizer::setupRoutine() {
    CarData* car = carDataHolder();
    if (!car) {
        zd::log::warning("{}: no car data, wheels left as built", gameObject().name());
        co_return;
    }
    // The values come from the car data, so nothing is saved back.
    setTyres(storedTyre(), false);
    setDisks(car->selectedCarDiskPath(), false);
    setCambers(car->wheelCambers());
    setupTechnicalCustomizations();
    co_await zd::nextFrame();
    // setupVehicleWheelsForRemote may have run during the wait. Without this check the saved disks
    // and size would replace the ones received from the other player.
    if (isRemote) co_return;
    setDisks(car->selectedCarDiskPath(), false);
    setWheelsSize(car->getCarSettingsSliderValue(Enums::Sliders::WheelSize), -1);
}

// The type of the second argument picks the overload: a bool decides about saving, a float is a
// thickness. An int or double literal would be ambiguous, so write 1.0f rather than 1.
void VehicleWheelsCustomizer::setDisks(const std::string& wheelObjectPath, bool savePath) {
    CarData* car = carDataHolder();
    if (!car) return;
    if (savePath) car->setSelectedCarDiskPath(wheelObjectPath);
    setDisks(wheelObjectPath, car->wheelThickness());
}

void VehicleWheelsCustomizer::setDisks(const std::string& wheelObjectPath, float thickness) {
    // rebuild only appends, so the old renderers must go first. The new copies know nothing of the
    // chosen colour, which is why it is applied again afterwards.
    currentDisks.clear();
    rebuild(wheelObjectPath, "Disk", thickness, &currentDisks);
    setDiskColors(diskColor);
}

void VehicleWheelsCustomizer::setTyres(const Wheel& info, bool saveData) {
    CarData* car = carDataHolder();
    if (!car) return;
    if (saveData) {
        car->setTyreIndex(info.wheelIndex);
        car->setSelectedCarTyrePath(info.wheelObjectPath);
    }
    setTyres(info, car->getCarSettingsSliderValue(Enums::Sliders::WheelSize), car->wheelThickness());
}

// The size belongs to the tyre as well as to the slider, so a new tyre is followed by a new sizing
// with its own index.
void VehicleWheelsCustomizer::setTyres(const Wheel& info, float whelSize, float thickness) {
    rebuild(info.wheelObjectPath, "Tyre", thickness, nullptr);
    setWheelsSize(whelSize, info.wheelIndex);
}

void VehicleWheelsCustomizer::rebuild(const std::string& path, const char* prefix, float thickness,
                                      std::vector<zd::Ref<zd::MeshRenderer>>* renderers) {
    auto& resources = zd::Engine::current().resources();
    // Tested before anything is destroyed, so an unknown path leaves the present parts in place.
    if (!resources.hasTemplate(path)) {
        zd::log::error("{}: no wheel part template at {}", gameObject().name(), path);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        zd::GameObject* holder = wheelParents[i].get();
        if (!holder) continue;
        // Only children whose names begin with the prefix go, so a tyre change keeps the disk.
        // Templates must produce objects named this way, or the next rebuild would leave them
        // beside the new ones.
        for (zd::Transform* child : holder->transform().children())
            if (std::string_view(child->gameObject().name()).starts_with(prefix)) zd::GameObject::destroy(&child->gameObject());
        zd::GameObject* part = resources.instantiate(path, holder->transform().position(), holder->transform().rotation(), holder);
        if (!part) continue;
        if (renderers)
            if (auto* r = part->getComponentInChildren<zd::MeshRenderer>(true)) renderers->push_back(r);
        part->setLayerRecursively(holder->layer());
        // Thickness stretches x alone, and the offset grows with it: 1.8 moves the part by 1.8 /
        // 18 = 0.1 on wheels 0 and 1 and by -0.1 on wheels 2 and 3.
        part->transform().setLocalScale({thickness, 1, 1});
        part->transform().setLocalPosition({sideOffset(i, thickness), 0, 0});
        part->transform().setLocalRotation(wheelRotationArray[i]);
    }
}

void VehicleWheelsCustomizer::setWheelsSize(float size, int wheelIndex) {
    CarData* car = carDataHolder();
    if (!car) return;
    const WheelSizeValues v = car->wheelSize(size, wheelIndex);
    for (int i = 0; i < 4; ++i) {
        if (zd::GameObject* holder = wheelParents[i].get()) {
            // The two scales multiply, since the holder is a child of this root: a wheelScale of
            // 1.2 with a modelScale of 0.5 shows the parts at 0.6. The brake follows wheelScale
            // only, here 0.75 * 1.2 = 0.9.
            if (zd::Transform* root = holder->transform().parent()) root->setLocalScale(zd::vec3(v.wheelScale));
            holder->transform().setLocalScale(zd::vec3(v.modelScale));
        }
        if (zd::GameObject* brake = wheelBrakes[i].get()) brake->transform().setLocalScale(zd::vec3(0.75f * v.wheelScale));
        if (zd::WheelCollider* collider = wheelColliders[i].get()) collider->radius = v.radius;
    }
}

// Reshapes the parts in place instead of rebuilding them. The car data takes the slider value and
// returns the thickness to use, so the scale and offset below work with t and not with the
// argument.
void VehicleWheelsCustomizer::wheelThickness(float wheelThicknesValue) {
    CarData* car = carDataHolder();
    if (!car) return;
    const float t = car->setWheelThickness(wheelThicknesValue, true);
    for (int i = 0; i < 4; ++i) {
        zd::GameObject* holder = wheelParents[i].get();
        if (!holder) continue;
        // Parts replaced this frame are still children until the frame ends: skip them.
        int done = 0;
        for (zd::Transform* child : holder->transform().children()) {
            if (child->gameObject().destroyPending()) continue;
            child->setLocalScale({t, 1, 1});
            child->setLocalPosition({sideOffset(i, t), 0, 0});
            // A holder's live disk and tyre make two; children after them keep their shape.
            if (++done == 2) break;
        }
    }
}

void VehicleWheelsCustomizer::wheelCambers(float wheelCamberValue) {
    CarData* car = carDataHolder();
    if (!car) return;
    car->setWheelChambers(wheelCamberValue);
    // Reads the camber back from the car data instead of passing on the raw argument.
    setCambers(car->wheelCambers());
}

void VehicleWheelsCustomizer::setCambers(float camberAngle) {
    zd::CarController* controller = vcx_CarController.get();
    if (!controller) return;
    controller->setFrontCambers(camberAngle);
    controller->setRearCambers(camberAngle);
}

void VehicleWheelsCustomizer::setDiskColors(zd::vec4 color) {
    // Remembered so that setDisks can colour the renderers it builds later.
    diskColor = color;
    for (auto& disk : currentDisks)
        if (zd::MeshRenderer* r = disk.get()) r->ownMaterial().color = color;
    if (gameObject().activeInHierarchy()) startRoutine(tyreSmokeRoutine(color));
}

zd::Routine VehicleWheelsCustomizer::tyreSmokeRoutine(zd::vec4 color) {
    // The smoke emitters come with the wheels; a car being assembled may not have them yet.
    co_await zd::until([this] {
        zd::CarController* c = vcx_CarController.get();
        return c && !c->wheels().empty();
    });
    // The controller is fetched anew at each poll and once more after the wait, because the
    // reference may become empty while the routine is suspended.
    co_await zd::until([this] {
        zd::CarController* c = vcx_CarController.get();
        return c && !c->wheels().empty() && !c->wheels()[0]->smokeEffects.empty();
    });
    if (zd::CarController* c = vcx_CarController.get()) c->setTyreSmokeColor(0, color);
}

void VehicleWheelsCustomizer::setCaliperColors(zd::vec4 color) {
    for (auto& caliper : wheelCaliper)
        if (zd::MeshRenderer* r = caliper.get()) r->ownMaterial().color = color;
}

void VehicleWheelsCustomizer::setupTechnicalCustomizations() {
    CarData* car = carDataHolder();
    if (!car) return;
    setupTechnicalCustomizations(car->getAntiRoll(), car->getTC(), car->getBrakeAssist(), car->getSteeringAssist());
    // The drive layout is a saved setting like the others: the car must not wait for the slider to move.
    zd::CarController* controller = vcx_CarController.get();
    // When driveLayout gives no result for the slider value, the controller keeps its present
    // wheelType.
    if (auto layout = driveLayout(car->getCarSettingsSliderValue(Enums::Sliders::EngineBalance)); layout && controller)
        controller->wheelType = *layout;
}

void VehicleWheelsCustomizer::setupTechnicalCustomizations(float antiRoll, float tc, float brakeAssist, float steeringAssist) {
    zd::CarController* controller = vcx_CarController.get();
    if (!controller) return;
    controller->ESPStrength = antiRoll;
    controller->TCSStrength = tc;
    controller->ABSThreshold = brakeAssist;
    controller->steerHelperLinearVelStrength = steeringAssist;
}

// The parameters are taken by value because they are read again after the wait, when a caller's
// object could be gone. isRemote is set before the wait so that setupRoutine stops at its check.
// Nothing received is written to the car data, yet setWheelsSize still needs that data to work out
// the scales.
zd::Routine VehicleWheelsCustomizer::setupVehicleWheelsForRemote(VehicleWheelParams p) {
    isRemote = true;
    Wheel tyre;
    tyre.wheelIndex = p.tyreIndex;
    tyre.wheelObjectPath = p.tyrePath;
    setTyres(tyre, p.wheelSize, p.wheelThickness);
    setDisks(p.diskPath, p.wheelThickness);
    setupTechnicalCustomizations(p.antiRoll, p.tc, p.brakeAssist, p.steeringAssist);
    co_await zd::nextFrame();
    setDisks(p.diskPath, p.wheelThickness);
    setWheelsSize(p.wheelSize, p.tyreIndex);
}

} // namespace ZantorGames
