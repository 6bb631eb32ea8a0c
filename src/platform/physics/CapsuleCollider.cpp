/*
 * Builds a Bullet capsule whose length follows the scale of its axis and whose radius follows the
 * larger of the other two.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

namespace zd {

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(vec3 scale) const {
    vec3 s = glm::abs(scale);
    int axis = std::clamp(direction, 0, 2);
    float along = s[axis];
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = radius * across;
    // Bullet's height excludes the caps: height 2 with radius 0.5 leaves 1, and a height below the
    // diameter gives 0.
    float cyl = std::max(0.0f, height * along - 2 * r);
    switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, cyl);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, cyl);
    default: return std::make_unique<btCapsuleShape>(r, cyl);
    }
}

} // namespace zd
