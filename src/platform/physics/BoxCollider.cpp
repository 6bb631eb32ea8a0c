/*
 * Builds a Bullet box from the scaled size.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/BulletMath.h"

#include <btBulletCollisionCommon.h>

namespace zd {

std::unique_ptr<btCollisionShape> BoxCollider::createShape(vec3 scale) const {
    // Bullet takes half extents: size 2 at scale -3 gives 3.
    return std::make_unique<btBoxShape>(toBt(glm::abs(size * scale) * 0.5f));
}

} // namespace zd
