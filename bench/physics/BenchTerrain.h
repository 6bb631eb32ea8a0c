// The rolling 256 x 256 height field both sides of the vehicle benchmark drive on.
#pragma once

#include <vector>

namespace zd::bench {

struct BenchTerrain {
    static constexpr int kSize = 256;
    static constexpr float kCell = 2.0f;                   ///< m, so the field spans 510 m
    static constexpr float kOrigin = -kSize * kCell / 2;    ///< corner at (kOrigin, 0, kOrigin)
    static std::vector<float> heights();
    static float heightAt(float worldX, float worldZ);
    /// Start spot of car i of a grid, on the ground.
    static void startSpot(int i, float& x, float& y, float& z);
};

} // namespace zd::bench
