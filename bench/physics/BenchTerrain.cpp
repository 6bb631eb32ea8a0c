#include "BenchTerrain.h"

#include <cmath>

namespace zd::bench {

float BenchTerrain::heightAt(float x, float z) {
    return 3.0f * std::sin(x * 0.03f) * std::cos(z * 0.025f) + 1.5f * std::sin(x * 0.011f + z * 0.017f);
}

std::vector<float> BenchTerrain::heights() {
    std::vector<float> h(size_t(kSize) * kSize);
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) h[size_t(r) * kSize + c] = heightAt(kOrigin + c * kCell, kOrigin + r * kCell);
    return h;
}

void BenchTerrain::startSpot(int i, float& x, float& y, float& z) {
    x = float(i % 5) * 14.0f - 28.0f;
    z = float(i / 5) * 14.0f - 28.0f;
    y = heightAt(x, z) + 0.9f;
}

} // namespace zd::bench
