/*
 * Works out from the time which lamp is lit and rewrites both emissive colours only when that
 * changes, dimming the other lamp to a twentieth.
 */
#include "content/cars/LightBarFlasher.h"

#include "platform/core/Time.h"

#include <cmath>

namespace zd::content {

int LightBarFlasher::litAt(float time) const {
    const float t = std::fmod(time + phase, period);
    return t < period * 0.5f ? 0 : 1;
}

void LightBarFlasher::update() {
    const int lit = litAt(Time::time());
    // _lit starts at -1, so the first update writes the colours.
    if (lit == _lit) return;
    _lit = lit;
    if (red) red->emissive = lit == 0 ? redGlow : redGlow * 0.05f;
    if (blue) blue->emissive = lit == 1 ? blueGlow : blueGlow * 0.05f;
}

} // namespace zd::content
