/*
 * Works out ground heights as a function of position and writes them into a height grid. One pass
 * fills a fresh grid, passing each sample's height through noise layers, dunes, bowl and border in
 * that order, so a later stage reshapes what the earlier ones gave. A second operation edits an
 * existing grid in place to level a disc. It reads the heights as they stand, so the order of
 * overlapping discs changes the result.
 */
#include "content/worlds/TerrainShaper.h"

#include "content/worlds/Noise.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames {

using zd::vec2;

namespace {

// The slope is zero at both ends, so blended ground meets its surroundings without a crease. For
// example 0.25 gives 0.156 and 0.5 gives 0.5.
float smooth01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float dunes(const DunesDesc& d, const Noise& noise, vec2 p) {
    if (d.amplitude <= 0) return 0;
    // Degrees turning from +Z toward +X: 0 gives the vector (0, 1), 90 gives (1, 0).
    const float yaw = glm::radians(d.direction);
    const vec2 wind(std::sin(yaw), std::cos(yaw));
    // Crests run across the wind and meander; their height swells and fades over the field.
    const float s = glm::dot(p, wind) + d.warp * noise.at(p.x * 0.004f + 31.7f, p.y * 0.004f - 12.9f);
    // One full turn per wavelength, which must not be zero once the amplitude is positive.
    const float phase = s / d.wavelength * 6.2831853f;
    // A steep lee face and a long windward slope.
    const float wave = 0.5f + 0.5f * std::sin(phase + 0.45f * std::sin(phase));
    const float swell = 0.55f + 0.45f * noise.at(p.x * 0.0025f - 7.1f, p.y * 0.0025f + 3.3f);
    // The wave lies between 0 and 1, so a sharpness above 1 narrows the crests without raising
    // them: at 2, half height drops to a quarter.
    return d.amplitude * std::pow(wave, d.sharpness) * swell;
}

} // namespace

HeightGrid TerrainShaper::generate(const TerrainDesc& t, uint32_t seed) {
    HeightGrid grid(t.size, t.cellSize);
    const Noise noise(seed);
    const int n = grid.samples();
    const float half = grid.size() * 0.5f;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const vec2 p = grid.worldOf(i, j);
            float h = t.baseHeight;
            for (size_t l = 0; l < t.layers.size(); ++l) {
                const auto& L = t.layers[l];
                // Each layer reads its own part of the noise plane.
                const float ox = 101.3f * float(l), oz = -57.7f * float(l);
                const float x = p.x * L.frequency + ox, z = p.y * L.frequency + oz;
                h += L.amplitude * (L.ridged ? noise.ridged(x, z, L.octaves, L.lacunarity, L.persistence)
                                             : noise.fractal(x, z, L.octaves, L.lacunarity, L.persistence));
            }
            h += dunes(t.dunes, noise, p);
            if (t.bowl.radius > 0) {
                const float r = glm::length(p);
                // Zero inside the radius and one past the wall. On the floor a 5 m bump shrinks to
                // 0.4 m.
                const float wall = smooth01((r - t.bowl.radius) / std::max(1.0f, t.bowl.wallWidth));
                // The floor keeps a trace of the noise; the wall rises clear of it.
                h = t.baseHeight + (h - t.baseHeight) * (0.08f + 0.92f * wall) + t.bowl.wallHeight * wall;
            }
            if (t.edgeWidth > 0) {
                const float edge = half - std::max(std::abs(p.x), std::abs(p.y));
                // Grows from 0 at the inner side of the band to 1 at the border. Squared below, it
                // gives a quarter of the edge height halfway across.
                const float k = 1 - std::clamp(edge / t.edgeWidth, 0.0f, 1.0f);
                h += t.edgeHeight * k * k;
            }
            grid.at(i, j) = h;
        }
    return grid;
}

void TerrainShaper::flatten(HeightGrid& grid, const FlatDesc& f) {
    // NaN asks for the ground's own height, read here before the loop starts changing it.
    const float target = std::isnan(f.height) ? grid.sample(f.at.x, f.at.y) : f.height;
    const float reach = f.radius + f.blend;
    const int n = grid.samples();
    const vec2 o = grid.origin();
    // Clamped to the grid; the extra sample makes up for the cast rounding down. A disc wholly
    // outside leaves an empty range.
    const int i0 = std::max(0, int((f.at.x - reach - o.x) / grid.cell())), i1 = std::min(n - 1, int((f.at.x + reach - o.x) / grid.cell()) + 1);
    const int j0 = std::max(0, int((f.at.y - reach - o.y) / grid.cell())), j1 = std::min(n - 1, int((f.at.y + reach - o.y) / grid.cell()) + 1);
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            const float d = glm::length(grid.worldOf(i, j) - f.at);
            if (d > reach) continue;
            const float w = d <= f.radius ? 1.0f : 1 - smooth01((d - f.radius) / std::max(0.01f, f.blend));
            float& h = grid.at(i, j);
            h += (target - h) * w;
        }
}

} // namespace ZantorGames
