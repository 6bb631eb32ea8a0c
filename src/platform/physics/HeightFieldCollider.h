// Terrain as a grid of heights. The grid starts at the object's origin and runs
// along +X (columns) and +Z (rows); heights are in metres before the object's scale.
#pragma once

#include "platform/physics/Collider.h"

#include <vector>

namespace zd {

class HeightFieldCollider : public Collider {
public:
    int columns = 0;            ///< samples along X
    int rows = 0;               ///< samples along Z
    float cellSize = 1.0f;      ///< spacing of the samples (m)
    std::vector<float> heights; ///< rows × columns, row-major (index z * columns + x)

    /// Height of the surface at a local (x, z), bilinear between samples; 0 outside.
    float sampleHeight(float x, float z) const;
    std::unique_ptr<btCollisionShape> createShape(vec3 scale) const override;
    vec3 shapeOffset(vec3 scale) const override;
};

} // namespace zd
