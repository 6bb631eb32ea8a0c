/*
 * Builds a Bullet height field from a copy of the samples and answers height queries from the
 * samples directly. Bullet centres such a shape on its bounding box while this grid starts at a
 * corner, so createShape and shapeOffset must work from the same bounds and scale to line up.
 */
#include "platform/physics/HeightFieldCollider.h"

#include "platform/core/Log.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace zd {
namespace {

// Bullet keeps a pointer to the samples, so the shape owns its copy.
class OwnedHeightField : public btHeightfieldTerrainShape {
public:
    // The base class takes the sample pointer before the vector's owner moves into _heights;
    // moving the owner leaves the buffer where it is.
    OwnedHeightField(std::unique_ptr<std::vector<float>> h, int cols, int rows, float minH, float maxH)
        : btHeightfieldTerrainShape(cols, rows, h->data(), minH, maxH, 1, false), _heights(std::move(h)) {}

private:
    std::unique_ptr<std::vector<float>> _heights;
};

bool valid(const HeightFieldCollider& c) {
    return c.columns >= 2 && c.rows >= 2 && c.heights.size() >= size_t(c.columns) * c.rows;
}

// Needs a valid grid, since it reads columns * rows samples. Flat ground still gets a height range
// of 0.01, so the box is never without thickness.
std::pair<float, float> bounds(const HeightFieldCollider& c) {
    auto end = c.heights.begin() + size_t(c.columns) * c.rows;
    auto [lo, hi] = std::minmax_element(c.heights.begin(), end);
    return {*lo, std::max(*hi, *lo + 0.01f)};
}

} // namespace

float HeightFieldCollider::sampleHeight(float x, float z) const {
    if (!valid(*this)) return 0;
    float fx = x / cellSize, fz = z / cellSize;
    if (fx < 0 || fz < 0 || fx > columns - 1 || fz > rows - 1) return 0;
    // On the far edge fx equals columns - 1, so the cell is pulled back by one and tx becomes 1.
    // With 3 columns and fx = 2, x0 is 1 and the sample at 2 gets full weight.
    int x0 = std::min(int(fx), columns - 2), z0 = std::min(int(fz), rows - 2);
    float tx = fx - x0, tz = fz - z0;
    auto h = [&](int ix, int iz) { return heights[size_t(iz) * columns + ix]; };
    float a = h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * tx;
    float b = h(x0, z0 + 1) + (h(x0 + 1, z0 + 1) - h(x0, z0 + 1)) * tx;
    return a + (b - a) * tz;
}

// Distance from the grid's corner to the centre of its box. With 3 columns, cellSize 2 and scale
// 1, x is 2 * 0.5 * 2 = 2.
vec3 HeightFieldCollider::shapeOffset(vec3 scale) const {
    if (!valid(*this)) return vec3(0);
    auto [minH, maxH] = bounds(*this);
    vec3 s = glm::abs(scale);
    return {(columns - 1) * 0.5f * cellSize * s.x, (minH + maxH) * 0.5f * s.y, (rows - 1) * 0.5f * cellSize * s.z};
}

std::unique_ptr<btCollisionShape> HeightFieldCollider::createShape(vec3 scale) const {
    if (!valid(*this)) {
        log::error("HeightFieldCollider on {} needs at least 2x2 heights ({}x{} given)", name(), columns, rows);
        return std::make_unique<btEmptyShape>();
    }
    auto [minH, maxH] = bounds(*this);
    auto h = std::make_unique<std::vector<float>>(heights.begin(), heights.begin() + size_t(columns) * rows);
    auto shape = std::make_unique<OwnedHeightField>(std::move(h), columns, rows, minH, maxH);
    vec3 s = glm::abs(scale);
    shape->setLocalScaling(btVector3(cellSize * s.x, s.y, cellSize * s.z));
    return shape;
}

} // namespace zd
