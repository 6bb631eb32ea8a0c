/*
 * Answers height and slope queries over a square grid centred on the world origin. World positions
 * become grid units by subtracting the corner and dividing by the cell size. normal() measures
 * slope through sample(), while normalAt() reads the stored samples directly.
 */
#include "content/worlds/HeightGrid.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames {

// At least two samples per side, so there is a cell to read; 100 m with 2 m cells gives 51.
HeightGrid::HeightGrid(float size, float cell)
    : _n(std::max(2, int(std::round(size / cell)) + 1)), _cell(cell), _origin(-size * 0.5f, -size * 0.5f),
      _h(size_t(_n) * size_t(_n), 0.0f) {}

float HeightGrid::sample(float x, float z) const {
    const float gx = std::clamp((x - _origin.x) / _cell, 0.0f, float(_n - 1) - 1e-4f);
    const float gz = std::clamp((z - _origin.y) / _cell, 0.0f, float(_n - 1) - 1e-4f);
    const int i = int(gx), j = int(gz);
    const float u = gx - float(i), v = gz - float(j);
    const float h00 = at(i, j), h10 = at(i + 1, j), h01 = at(i, j + 1), h11 = at(i + 1, j + 1);
    // The cell is split along its (1,0)-(0,1) diagonal, as the physics height field and our meshes do.
    if (u + v <= 1) return h00 + (h10 - h00) * u + (h01 - h00) * v;
    // Measured from the (1,1) corner. On the diagonal both formulas give h10 * u + h01 * v, so the
    // triangles join without a step.
    return h11 + (h01 - h11) * (1 - u) + (h10 - h11) * (1 - v);
}

zd::vec3 HeightGrid::normal(float x, float z) const {
    const float e = _cell;
    const float dx = sample(x + e, z) - sample(x - e, z);
    const float dz = sample(x, z + e) - sample(x, z - e);
    return glm::normalize(zd::vec3(-dx, 2 * e, -dz));
}

zd::vec3 HeightGrid::normalAt(int i, int j) const {
    const int i0 = std::max(0, i - 1), i1 = std::min(_n - 1, i + 1);
    const int j0 = std::max(0, j - 1), j1 = std::min(_n - 1, j + 1);
    // A border sample has one neighbour on that axis, so the rise is divided by the real span, one
    // cell or two.
    const float dx = (at(i1, j) - at(i0, j)) / (float(i1 - i0) * _cell);
    const float dz = (at(i, j1) - at(i, j0)) / (float(j1 - j0) * _cell);
    return glm::normalize(zd::vec3(-dx, 1, -dz));
}

bool HeightGrid::contains(float x, float z, float margin) const {
    const float lo = margin, hi = size() - margin;
    return x - _origin.x >= lo && x - _origin.x <= hi && z - _origin.y >= lo && z - _origin.y <= hi;
}

} // namespace ZantorGames
