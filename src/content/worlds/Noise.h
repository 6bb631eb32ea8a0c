// Seeded gradient noise for terrain: smooth hills (fractal sums of octaves) and
// ridged crests. The same seed always gives the same world.
#pragma once

#include <array>
#include <cstdint>

namespace ZantorGames {

class Noise {
public:
    explicit Noise(uint32_t seed);
    /// Gradient noise in about -1..1 at (x, z) in noise units.
    float at(float x, float z) const;
    /// Sum of octaves, normalised to about -1..1.
    float fractal(float x, float z, int octaves, float lacunarity, float persistence) const;
    /// Sharp crests: 0 in the valleys to about 1 on the ridges.
    float ridged(float x, float z, int octaves, float lacunarity, float persistence) const;

private:
    float gradient(int ix, int iz, float dx, float dz) const;
    std::array<uint8_t, 512> _perm{};
};

} // namespace ZantorGames
