/*
 * Each frame takes the steering scheme from the game state, shows the matching group and replaces
 * the touch record in DriverInputs with the current buttons and steering. The registered pedals
 * and the lock are shared by all instances, while the other parts belong to one.
 */
#include "platform/vehicle/MobileControls.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/vehicle/DriverInputs.h"
#include "platform/vehicle/MobileButton.h"
#include "platform/vehicle/MobileSteeringWheel.h"
#include "platform/vehicle/VehicleGameState.h"

#include <algorithm>

namespace zd {
namespace {

Ref<MobileButton> gGas;
Ref<MobileButton> gBrake;
bool gLocked = false;

} // namespace

void MobileControls::setGasButton(MobileButton* b) { gGas = b; }
void MobileControls::setBrakeButton(MobileButton* b) { gBrake = b; }
MobileButton* MobileControls::gasButton() { return gGas.get(); }
MobileButton* MobileControls::brakeButton() { return gBrake.get(); }
void MobileControls::lock() { gLocked = true; }
void MobileControls::unlock() { gLocked = false; }
bool MobileControls::locked() { return gLocked; }

float MobileControls::valueOf(const Ref<MobileButton>& b) { return b ? b->inputValue() : 0.0f; }

float MobileControls::steering() const {
    switch (_scheme) {
    // Holding both buttons cancels out to straight ahead.
    case SteeringScheme::Buttons: return valueOf(right) - valueOf(left);
    // At the default sensitivity of 2.5, a sideways tilt of 0.4 g already gives full steering.
    case SteeringScheme::Tilt: return std::clamp(Input::acceleration().x * tiltSensitivity, -1.0f, 1.0f);
    case SteeringScheme::Wheel: return steeringWheel ? steeringWheel->steerInput() : 0.0f;
    }
    return 0;
}

void MobileControls::update() {
    _scheme = VehicleGameState::current().steeringScheme();
    const bool buttons = _scheme == SteeringScheme::Buttons, wheel = _scheme == SteeringScheme::Wheel;
    if (GameObject* g = leftRightGroup.get(); g && g->activeSelf() != buttons) g->setActive(buttons);
    if (GameObject* g = wheelGroup.get(); g && g->activeSelf() != wheel) g->setActive(wheel);
    // Written out even while locked, so a button still held when the lock closes stops counting in
    // that frame.
    CarInputs in;
    if (!gLocked) {
        // The control page's registered buttons win over this scheme's own.
        in.throttle = gGas ? gGas->inputValue() : valueOf(gas);
        in.brake = gBrake ? gBrake->inputValue() : valueOf(brake);
        in.handbrake = valueOf(handbrake);
        in.boost = valueOf(boost);
        in.steer = steering();
    }
    DriverInputs::mobile() = in;
}

// No update follows to replace the record, so without this the last pedal values would keep
// driving the car.
void MobileControls::onDisable() { DriverInputs::mobile() = {}; }

} // namespace zd
