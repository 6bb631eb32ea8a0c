/*
 * Keeps the collider registered with the physics world while it is enabled; without a world these
 * calls do nothing.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

namespace zd {

Collider::Collider() = default;
Collider::~Collider() = default;

int Collider::layer() const { return gameObject().layer(); }

void Collider::onEnable() {
    if (auto* w = PhysicsWorld::find()) w->addCollider(*this);
}

void Collider::onDisable() {
    if (auto* w = PhysicsWorld::find()) w->removeCollider(*this);
}

// Removes and adds the collider again so that the world takes up its changed settings. A disabled
// one waits for onEnable.
void Collider::refresh() {
    if (!isActiveAndEnabled()) return;
    if (auto* w = PhysicsWorld::find()) {
        w->removeCollider(*this);
        w->addCollider(*this);
    }
}

} // namespace zd
