// A named input axis ("Horizontal", "Vertical"): keys give a target of -1, 0 or 1 that
// the value follows at a sensitivity and falls back from at a gravity, so steering by
// keys ramps like a stick; a gamepad stick or an injected value is taken as it is.
#pragma once

#include "platform/input/GamepadButton.h"
#include "platform/input/Key.h"

#include <optional>
#include <string>
#include <vector>

namespace zd {

struct AxisBinding {
    std::string name;
    std::vector<Key> positive;
    std::vector<Key> negative;
    std::optional<GamepadAxis> padAxis;
    bool invertPad = false;
    float sensitivity = 3; ///< units per second toward a pressed direction
    float gravity = 3;     ///< units per second back to 0 when released
    float deadZone = 0.15f; ///< pad values smaller than this read as 0
    bool snap = true;      ///< jump to 0 first when the opposite direction is pressed
};

class VirtualAxis {
public:
    explicit VirtualAxis(AxisBinding binding) : _b(std::move(binding)) {}

    const AxisBinding& binding() const { return _b; }
    /// Advances the smoothed value; `keyTarget` is -1/0/1 from the keys, `other` the pad or
    /// injected value (already dead-zoned), which wins when its magnitude is larger.
    void update(float keyTarget, float other, float dt);
    float value() const { return _value; }
    float raw() const { return _raw; }

private:
    AxisBinding _b;
    float _keyValue = 0;
    float _value = 0;
    float _raw = 0;
};

} // namespace zd
