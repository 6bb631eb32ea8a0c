// A capsule along one local axis: characters, poles.
#pragma once

#include "platform/physics/Collider.h"

namespace zd {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f; ///< total length including the caps (m)
    int direction = 1;   ///< axis: 0 x, 1 y, 2 z
    std::unique_ptr<btCollisionShape> createShape(vec3 scale) const override;
};

} // namespace zd
