#include "platform/vehicle/MobileSteeringWheel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace zd {

void MobileSteeringWheel::drag(float pixels) {
    _angle = std::clamp(_angle + pixels * degreesPerPixel, -maximumSteeringAngle, maximumSteeringAngle);
}

void MobileSteeringWheel::update() {
    if (!_held) _angle = moveTowards(_angle, 0.0f, returnSpeed * Time::unscaledDeltaTime());
    // Screen-space picture: turning right is clockwise, a negative roll about the view axis.
    transform().setLocalEulerAngles({0, 0, -_angle});
}

void MobileSteeringWheel::onDisable() {
    _held = false;
    _angle = 0;
}

} // namespace zd
