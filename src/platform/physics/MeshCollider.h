// A triangle mesh for static level geometry (roads, ramps, buildings). Moving bodies
// should use ConvexCollider instead: triangle meshes only collide as static shapes.
#pragma once

#include "platform/physics/Collider.h"

#include <vector>

namespace zd {

class MeshCollider : public Collider {
public:
    std::vector<vec3> vertices;
    std::vector<uint32_t> indices; ///< three per triangle
    std::unique_ptr<btCollisionShape> createShape(vec3 scale) const override;
};

} // namespace zd
