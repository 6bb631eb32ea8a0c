// A sphere: balls, pick-ups, round trigger zones.
#pragma once

#include "platform/physics/Collider.h"

namespace zd {

class SphereCollider : public Collider {
public:
    float radius = 0.5f; ///< m, scaled by the largest axis of the object's scale
    std::unique_ptr<btCollisionShape> createShape(vec3 scale) const override;
};

} // namespace zd
