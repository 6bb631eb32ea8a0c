/*
 * Draws all values from one shared generator with a fixed starting seed, so the same calls in the
 * same order repeat; an extra draw anywhere shifts the ones after it.
 */
#include "platform/core/Random.h"

namespace zd {
namespace {
std::mt19937_64& gen() {
    static std::mt19937_64 g{0x5a4e544f52ull};
    return g;
}
} // namespace

void Random::seed(uint64_t s) { gen().seed(s); }

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, hence the - 1: range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(gen());
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(gen());
}

float Random::value() { return range(0.0f, 1.0f); }

std::mt19937_64& Random::engine() { return gen(); }

} // namespace zd
