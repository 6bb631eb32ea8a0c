// The ground of a world as a square grid of heights, shared by the terrain's
// collider, its meshes and everything placed on it.
#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace ZantorGames {

class HeightGrid {
public:
    HeightGrid() = default;
    /// `size` metres square centred on the origin, one sample every `cell` metres.
    HeightGrid(float size, float cell);

    int samples() const { return _n; } ///< per side
    float cell() const { return _cell; }
    float size() const { return _cell * float(_n - 1); }
    zd::vec2 origin() const { return _origin; } ///< world (x, z) of sample (0, 0)
    zd::vec2 worldOf(int i, int j) const { return _origin + zd::vec2(float(i), float(j)) * _cell; }

    float& at(int i, int j) { return _h[size_t(j) * size_t(_n) + size_t(i)]; }
    float at(int i, int j) const { return _h[size_t(j) * size_t(_n) + size_t(i)]; }
    const std::vector<float>& heights() const { return _h; }

    /// Height at a world (x, z), on the same two triangles per cell as the meshes; clamped at the border.
    float sample(float x, float z) const;
    zd::vec3 normal(float x, float z) const;
    /// Normal at a grid sample from central differences (smooth across mesh chunks).
    zd::vec3 normalAt(int i, int j) const;
    bool contains(float x, float z, float margin = 0) const;

private:
    int _n = 0;
    float _cell = 1;
    zd::vec2 _origin{0};
    std::vector<float> _h;
};

} // namespace ZantorGames
