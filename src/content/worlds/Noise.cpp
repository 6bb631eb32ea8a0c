/*
 * Makes repeatable noise from a table of 0..255 shuffled by the seed. at() hashes the four lattice
 * corners around a point through that table and blends their gradients; fractal() and ridged() add
 * up several calls of it at rising frequency.
 */
#include "content/worlds/Noise.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace ZantorGames {

Noise::Noise(uint32_t seed) {
    std::array<uint8_t, 256> p{};
    std::iota(p.begin(), p.end(), 0);
    std::mt19937 rng(seed);
    // A plain modulo on mt19937 gives the same shuffle on every standard library, which
    // std::shuffle does not promise. Changing it changes the terrain of existing seeds.
    for (int i = 255; i > 0; --i) std::swap(p[i], p[rng() % uint32_t(i + 1)]);
    // Stored twice so that the `& 511` lookup repeats every 256 cells.
    for (int i = 0; i < 512; ++i) _perm[i] = p[i & 255];
}

float Noise::gradient(int ix, int iz, float dx, float dz) const {
    // Eight directions are enough for terrain and avoid the axis-aligned look of four.
    static const float g[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                  {0.7071f, 0.7071f}, {-0.7071f, 0.7071f}, {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
    const int h = _perm[(_perm[ix & 255] + iz) & 511] & 7;
    return g[h][0] * dx + g[h][1] * dz;
}

float Noise::at(float x, float z) const {
    // Floor, not a cast, keeps negative cells right: -0.3 lies in cell -1 at 0.7.
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = int(fx), iz = int(fz);
    const float dx = x - fx, dz = z - fz;
    // This curve's slope and curvature are zero at 0 and 1, so cells join without creases.
    auto fade = [](float t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    const float u = fade(dx), v = fade(dz);
    const float a = gradient(ix, iz, dx, dz), b = gradient(ix + 1, iz, dx - 1, dz);
    const float c = gradient(ix, iz + 1, dx, dz - 1), d = gradient(ix + 1, iz + 1, dx - 1, dz - 1);
    const float ab = a + (b - a) * u, cd = c + (d - c) * u;
    // With unit gradients the blend peaks near 0.707, so 1.41 brings it to about 1.
    return (ab + (cd - ab) * v) * 1.41f;
}

float Noise::fractal(float x, float z, int octaves, float lacunarity, float persistence) const {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Offsetting each octave keeps the lattice points of the octaves from lining up.
        sum += amp * at(x + 17.3f * o, z - 9.1f * o);
        norm += amp;
        amp *= persistence;
        x *= lacunarity;
        z *= lacunarity;
    }
    return sum / norm;
}

float Noise::ridged(float x, float z, int octaves, float lacunarity, float persistence) const {
    float sum = 0, amp = 1, norm = 0, weight = 1;
    for (int o = 0; o < octaves; ++o) {
        // Zero crossings of the noise become crests of height 1; squaring then narrows them.
        float n = 1 - std::abs(at(x + 17.3f * o, z - 9.1f * o));
        n *= n * weight;
        // Detail gathers on the crests, as erosion leaves it.
        weight = std::clamp(n * 1.5f, 0.0f, 1.0f);
        sum += amp * n;
        norm += amp;
        amp *= persistence;
        x *= lacunarity;
        z *= lacunarity;
    }
    return sum / norm;
}

} // namespace ZantorGames
