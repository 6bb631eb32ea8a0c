// The damage state of a car outside the garage: how hard and how often it was hit.
#pragma once

namespace zd {

struct CarDamage {
    int hits = 0;
    float totalImpulse = 0; ///< N·s over the car's life
    float lastImpulse = 0;

    void record(float impulse) {
        ++hits;
        totalImpulse += impulse;
        lastImpulse = impulse;
    }
};

} // namespace zd
