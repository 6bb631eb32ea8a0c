// A box around the object's centre: the cars' bodies, walls, crates.
#pragma once

#include "platform/physics/Collider.h"

namespace zd {

class BoxCollider : public Collider {
public:
    vec3 size{1}; ///< full extents (m), before the object's scale
    std::unique_ptr<btCollisionShape> createShape(vec3 scale) const override;
};

} // namespace zd
