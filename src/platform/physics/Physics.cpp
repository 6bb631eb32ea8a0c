/*
 * Forwards static calls to the current PhysicsWorld and gives a neutral answer when there is none:
 * no hit, an empty list or no effect. The queries and setters log a warning in that case, while
 * the two getters stay silent.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace zd {
namespace {

// Returns null after warning, so each caller has to test the result; `what` names the call in the
// log.
PhysicsWorld* world(const char* what) {
    PhysicsWorld* w = PhysicsWorld::find();
    if (!w) log::warning("Physics.{}: no physics world in this engine", what);
    return w;
}

} // namespace

// Without a world, `hit` keeps whatever the caller had in it.
bool Physics::raycast(vec3 o, vec3 d, RaycastHit& hit, float maxDistance, uint32_t mask) {
    auto* w = world("raycast");
    return w && w->raycast(o, d, hit, maxDistance, mask);
}

bool Physics::raycast(vec3 o, vec3 d, float maxDistance, uint32_t mask) {
    RaycastHit hit;
    return raycast(o, d, hit, maxDistance, mask);
}

std::vector<RaycastHit> Physics::raycastAll(vec3 o, vec3 d, float maxDistance, uint32_t mask) {
    auto* w = world("raycastAll");
    return w ? w->raycastAll(o, d, maxDistance, mask) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::overlapSphere(vec3 c, float r, uint32_t mask) {
    auto* w = world("overlapSphere");
    return w ? w->overlapSphere(c, r, mask) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::overlapBox(vec3 c, vec3 h, quat r, uint32_t mask) {
    auto* w = world("overlapBox");
    return w ? w->overlapBox(c, h, r, mask) : std::vector<Collider*>{};
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (auto* w = world("ignoreLayerCollision")) w->ignoreLayerCollision(a, b, ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    auto* w = PhysicsWorld::find();
    return w && w->getIgnoreLayerCollision(a, b);
}

// Without a world this reports 9.81 downwards, so code that computes with gravity still gets a
// usable value.
vec3 Physics::gravity() {
    auto* w = PhysicsWorld::find();
    return w ? w->gravity() : vec3(0, -9.81f, 0);
}

void Physics::setGravity(vec3 g) {
    if (auto* w = world("setGravity")) w->setGravity(g);
}

} // namespace zd
