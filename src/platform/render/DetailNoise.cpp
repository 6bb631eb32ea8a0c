/*
 * Makes each channel from hashed lattice values, blended smoothly and summed over octaves, then
 * stretched to bytes. Every octave wraps at its own cell count, which makes the picture tile. The
 * same size and seed give the same picture.
 */
#include "platform/render/DetailNoise.h"

#include <algorithm>
#include <cmath>

namespace zd {
namespace {

/// Lattice value noise that wraps every `period` cells.
struct Lattice {
    uint32_t seed;
    float value(int x, int y, int period) const {
        // The remainder of a negative number is negative in C++, so the period is added: -1 with
        // period 8 becomes 7.
        x = ((x % period) + period) % period;
        y = ((y % period) + period) % period;
        uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return float(h & 0xffffu) / 65535.0f;
    }
    float at(float u, float v, int period) const {
        const int x = int(std::floor(u)), y = int(std::floor(v));
        float fx = u - float(x), fy = v - float(y);
        // Eases the blend so its slope is zero at cell borders, which hides the grid: 0.25 becomes
        // about 0.156.
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        const float a = value(x, y, period), b = value(x + 1, y, period);
        const float c = value(x, y + 1, period), d = value(x + 1, y + 1, period);
        return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
    }
    /// Octaves from `base` cells across the picture, each twice as fine and half as strong.
    float fractal(float s, float t, int base, int octaves) const {
        float sum = 0, weight = 0, amp = 1;
        for (int o = 0, period = base; o < octaves; ++o, period *= 2, amp *= 0.5f) {
            sum += at(s * float(period), t * float(period), period) * amp;
            weight += amp;
        }
        // Dividing by the summed weights keeps the result in 0 to 1; three octaves weigh 1.75.
        return sum / weight;
    }
};

} // namespace

std::vector<uint8_t> makeDetailNoise(int size, uint32_t seed) {
    std::vector<uint8_t> px(size_t(size) * size_t(size) * 4);
    const Lattice bands[4] = {{seed}, {seed + 1}, {seed + 2}, {seed + 3}};
    // Cells across the picture in the first octave: 32 with two octaves gives 32 and 64.
    const int bases[4] = {32, 8, 2, 4};
    const int octaves[4] = {2, 3, 3, 5};
    std::vector<float> raw(size_t(size) * size_t(size));
    for (int c = 0; c < 4; ++c) {
        float lo = 1, hi = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Dividing by size, not size - 1, leaves out the coordinate 1, which would repeat
                // column 0 at the seam.
                const float v = bands[c].fractal(float(x) / float(size), float(y) / float(size), bases[c], octaves[c]);
                raw[size_t(y) * size_t(size) + size_t(x)] = v;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        // Stretched to the full range, so every band has the same contrast.
        const float span = std::max(hi - lo, 1e-4f);
        // With lo 0.2 and span 0.6, a value of 0.35 becomes 64. The floor on span avoids a
        // division by zero when all values are equal.
        for (size_t i = 0; i < raw.size(); ++i) px[i * 4 + size_t(c)] = uint8_t(std::lround((raw[i] - lo) / span * 255));
    }
    return px;
}

} // namespace zd
