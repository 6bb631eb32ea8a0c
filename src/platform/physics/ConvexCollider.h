// The convex hull of a point cloud (a car body's outline, a rock); may move with a body.
#pragma once

#include "platform/physics/Collider.h"

#include <vector>

namespace zd {

class ConvexCollider : public Collider {
public:
    std::vector<vec3> vertices; ///< local space
    std::unique_ptr<btCollisionShape> createShape(vec3 scale) const override;
};

} // namespace zd
