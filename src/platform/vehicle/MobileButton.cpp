#include "platform/vehicle/MobileButton.h"

#include "platform/core/Time.h"

#include <algorithm>

namespace zd {

void MobileButton::press() {
    _pressed = true;
    // A press is seen in its own frame, however slow the rise.
    _value = sensitivity <= 0 ? 1.0f : std::max(_value, 0.05f);
}

void MobileButton::release() {
    _pressed = false;
    _value = 0;
}

void MobileButton::update() {
    if (_pressed && sensitivity > 0) _value = std::min(1.0f, _value + sensitivity * Time::unscaledDeltaTime());
}

} // namespace zd
