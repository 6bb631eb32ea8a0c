#include "platform/vehicle/DesktopCarInput.h"

#include "platform/input/Input.h"
#include "platform/vehicle/DriverInputs.h"

#include <algorithm>

namespace zd {

void DesktopCarInput::update() {
    CarInputs& in = DriverInputs::desktop();
    const float vertical = Input::getAxis("Vertical");
    // Keys and the left stick share the axes; the triggers add gas and brake on a gamepad.
    in.throttle = std::max(vertical, 0.0f) + Input::getAxis("RightTrigger");
    in.brake = std::max(-vertical, 0.0f) + Input::getAxis("LeftTrigger");
    in.steer = Input::getAxis("Horizontal");
    in.handbrake = (Input::getKey(Key::Space) || Input::getButton("A")) ? 1.0f : 0.0f;
    in.boost = (Input::getKey(Key::LeftShift) || Input::getButton("X")) ? 1.0f : 0.0f;
}

void DesktopCarInput::onDisable() { DriverInputs::desktop() = {}; }

} // namespace zd
