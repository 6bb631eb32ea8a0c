/*
 * Registers this page's pedals with the vehicle package when shown. Each enabling also starts a
 * routine that takes control from the car, waits for a pedal and gives control back.
 */
#include "session/MobileController.h"

#include "flow/GameManager.h"
#include "platform/vehicle/DriverInputs.h"
#include "platform/vehicle/MobileControls.h"

namespace ZantorGames {

void MobileController::show() {
    AbstractUIScript::show();
    zd::MobileControls::setGasButton(gas.get());
    zd::MobileControls::setBrakeButton(brake.get());
}

void MobileController::onEnable() { startRoutine(firstInput()); }

void MobileController::onDisable() {
    stopAllRoutines();
    // The stopped routine can no longer reset the flag itself.
    _holding = false;
}

bool MobileController::pedalTouched() const {
    auto value = [](const zd::Ref<zd::MobileButton>& b) { return b ? b->inputValue() : 0.0f; };
    // The keyboard and gamepad count as touching the pedals too.
    const auto& desk = zd::DriverInputs::desktop();
    return value(gas) != 0 || value(brake) != 0 || desk.throttle != 0 || desk.brake != 0;
}

zd::Routine MobileController::firstInput() {
    // The page may be enabled before the car is registered.
    co_await zd::until([] { return GameManager::Instance().vcx_CarController.get() != nullptr; });
    if (auto* car = GameManager::Instance().vcx_CarController.get()) car->canControl = false;
    _holding = true;
    co_await zd::until([this] { return pedalTouched(); });
    _holding = false;
    // Looked up afresh, since the car may have changed during the wait.
    if (auto* car = GameManager::Instance().vcx_CarController.get()) car->canControl = true;
}

} // namespace ZantorGames
