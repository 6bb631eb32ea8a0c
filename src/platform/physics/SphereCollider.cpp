/*
 * Takes absolute scale first, so mirrored objects get a positive radius: 0.5 at (1, -3, 2) gives
 * 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

namespace zd {

std::unique_ptr<btCollisionShape> SphereCollider::createShape(vec3 scale) const {
    vec3 s = glm::abs(scale);
    return std::make_unique<btSphereShape>(radius * std::max({s.x, s.y, s.z}));
}

} // namespace zd
