// The engine's one random source. Seeded from --seed so a run can be replayed.
#pragma once

#include <cstdint>
#include <random>

namespace zd {

class Random {
public:
    static void seed(uint64_t s);
    /// Whole number in [min, maxExclusive); returns min when the range is empty.
    static int range(int min, int maxExclusive);
    /// Real number in [min, max].
    static float range(float min, float max);
    /// Real number in [0, 1].
    static float value();
    static std::mt19937_64& engine();
};

} // namespace zd
