/*
 * Decides which car gets the player's input and keeps the chosen behaviour preset on it. A car
 * becomes the active one either through an explicit registration or, if the option allows it, by
 * being the first one reported to carCreated(). Both paths hand it to PlayerDriver, but only
 * registration also applies the preset. The static functions work through the single installed
 * instance, so they do nothing before awake() has run.
 */
#include "platform/vehicle/VehicleSceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarDriver.h"
#include "platform/vehicle/VehicleGameState.h"

namespace zd {
namespace {

Ref<VehicleSceneManager> gInstance;

} // namespace

VehicleSceneManager::VehicleSceneManager() {
    // Fills slot 0 so that normal and drift land on indices 1 and 2; its values are never applied.
    BehaviorPreset keep;
    keep.name = "Custom";
    behaviorTypes = {keep, BehaviorPreset::normal(), BehaviorPreset::drift()};
}

VehicleSceneManager* VehicleSceneManager::instance() { return gInstance.get(); }

void VehicleSceneManager::awake() {
    if (gInstance && gInstance.get() != this) log::warning("A second VehicleSceneManager replaces the first");
    // Must come before carCreated() below, which finds the manager through instance().
    gInstance = this;
    if (!registerFirstVehicleAsPlayer || _active) return;
    // Cars created before the manager count too.
    if (auto* car = Engine::current().findObjectOfType<CarController>()) carCreated(*car);
}

void VehicleSceneManager::onDestroy() {
    // A manager that was already replaced must not clear its successor.
    if (gInstance.get() == this) gInstance.reset();
}

// The game has already put the player's saved assists on the car; the preset must not undo them.
void VehicleSceneManager::registerPlayerVehicle(CarController* car) {
    // Set first, because applyBehaviorTo() ignores any car that is not the active one.
    _active = car;
    PlayerDriver::handTo(car);
    if (car && _selected > 0 && !car->createdInGarage()) applyBehaviorTo(*car, false);
}

void VehicleSceneManager::carCreated(CarController& car) {
    VehicleSceneManager* m = instance();
    if (!m || !m->registerFirstVehicleAsPlayer || m->_active) return;
    // The arena registers the local car itself.
    if (VehicleGameState::current().gameRegistersPlayerCar()) return;
    m->_active = &car;
    PlayerDriver::handTo(&car);
}

void VehicleSceneManager::applyBehaviorTo(CarController& car, bool withAssists) {
    VehicleSceneManager* m = instance();
    if (!m || m->_active.get() != &car) return;
    int i = m->_selected;
    if (i > 0 && i < int(m->behaviorTypes.size())) m->behaviorTypes[i].applyTo(car, withAssists);
}

void VehicleSceneManager::setBehavior(int index) {
    if (index < 0 || index >= int(behaviorTypes.size())) {
        log::warning("No driving behaviour at index {}", index);
        return;
    }
    _selected = index;
    _info = behaviorTypes[index].name + " mode";
    _infoTimer = infoLabelDuration;
    // Unlike registration, this overwrites the assists too. A garage car is skipped, but the
    // selection stays for the next registered car.
    if (CarController* car = _active.get(); car && !car->createdInGarage()) applyBehaviorTo(*car);
}

void VehicleSceneManager::update() {
    if (_infoTimer <= 0) return;
    // Unscaled time, so the text still expires while the game's time scale is zero.
    _infoTimer -= Time::unscaledDeltaTime();
    if (_infoTimer <= 0) _info.clear();
}

} // namespace zd
