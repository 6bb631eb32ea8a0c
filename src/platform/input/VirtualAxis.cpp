/*
 * Ramps a key-driven value over time and lets the stronger of keys and pad set the axis.
 */
#include "platform/input/VirtualAxis.h"

#include "platform/core/Math.h"

#include <cmath>

namespace zd {

void VirtualAxis::update(float keyTarget, float other, float dt) {
    if (keyTarget != 0) {
        // Reversing from 0.8 towards -1 starts at 0, not at 0.8.
        if (_b.snap && _keyValue * keyTarget < 0) _keyValue = 0;
        _keyValue = moveTowards(_keyValue, keyTarget, _b.sensitivity * dt);
    } else {
        _keyValue = moveTowards(_keyValue, 0.0f, _b.gravity * dt);
    }
    // On a tie the keys win.
    _value = std::fabs(other) > std::fabs(_keyValue) ? other : _keyValue;
    _raw = std::fabs(other) > std::fabs(keyTarget) ? other : keyTarget;
}

} // namespace zd
