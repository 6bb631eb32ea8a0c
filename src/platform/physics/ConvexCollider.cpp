/*
 * Turns the local points into a Bullet convex hull with the scale already multiplied in, so the
 * shape needs no scaling.
 */
#include "platform/physics/ConvexCollider.h"

#include "platform/physics/BulletMath.h"

#include <btBulletCollisionCommon.h>

namespace zd {

std::unique_ptr<btCollisionShape> ConvexCollider::createShape(vec3 scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update, which recalcLocalAabb then does once for all
    // points.
    for (vec3 v : vertices) hull->addPoint(toBt(v * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    return hull;
}

} // namespace zd
