// Ray casts and overlap tests of PhysicsWorld.
#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace zd {
namespace {

// The layer is wrapped to 0..31 to keep the shift in range. A mask of 4 (binary 100) accepts layer
// 2 only.
bool accepts(const Collider* c, uint32_t mask, bool triggers) {
    return c && (triggers || !c->isTrigger) && ((mask >> (c->layer() & 31)) & 1u);
}

// Collects ray hits in one of two ways: the nearest one, shortening the ray as it goes, or every
// accepted one at full length.
struct RayCallback : btCollisionWorld::RayResultCallback {
    uint32_t mask;
    const Rigidbody* ignore;
    bool triggers;
    bool all;
    btVector3 from, to;
    RaycastHit closest;               ///< nearest hit so far (one ray per wheel per step: no list)
    std::vector<RaycastHit> hits;     ///< every hit, when `all`

    RayCallback(uint32_t m, const Rigidbody* ig, bool t, bool a, btVector3 f, btVector3 e)
        : mask(m), ignore(ig), triggers(t), all(a), from(f), to(e) {
        // The default sub-simplex cast loses centimetres on large boxes (a 2 km ground slab).
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Early rejection per Bullet object. The layer mask has to wait for addSingleResult, because
    // the colliders in one compound can be on different layers and the child hit is not known yet.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        Rigidbody* rb = PhysicsWorld::bodyOf(obj);
        if (ignore && rb == ignore) return false;
        if (!triggers && (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* obj = r.m_collisionObject;
        // For a convex child of a compound, Bullet passes the child's index in m_triangleIndex.
        // colliderOf ignores the index when the object belongs to a single collider.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = PhysicsWorld::colliderOf(obj, child);
        // Returning the old fraction leaves the ray as long as it was, so a rejected collider does
        // not hide the ones behind it.
        if (!accepts(c, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit h;
        h.point = toGlm(from.lerp(to, r.m_hitFraction));
        h.normal = glm::normalize(toGlm(n));
        // The fraction runs from 0 at the start to 1 at the end: 0.25 on a 100 m ray is 25 m.
        h.distance = float((to - from).length() * r.m_hitFraction);
        h.collider = c;
        h.rigidbody = c->attachedRigidbody();
        if (all) {
            hits.push_back(h);
            return m_closestHitFraction;
        }
        closest = h;
        // Cuts the ray here, so that later hits have to be nearer. Setting m_collisionObject below
        // is what makes hasHit() true.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = obj;
        return r.m_hitFraction;
    }
};

// Gathers the colliders that touch a probe object, each one once however many contact points it
// has.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    uint32_t mask;
    bool triggers;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == probe) return false;
        if (!triggers && (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
        return PhysicsWorld::bodyOf(obj) || obj->getUserPointer();
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance means the surfaces are still apart.
        if (cp.getDistance() > 0) return 0;
        // The probe can be on either side of the pair, so the other object and its child index are
        // picked to match.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsWorld::colliderOf(other, probeFirst ? index1 : index0);
        if (accepts(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

} // namespace

// Finds the nearest accepted hit. `hit` is written only on success, and a zero direction returns
// false. flush builds shapes still waiting, but it does not pick up Transforms moved since the
// last step.
bool PhysicsWorld::raycast(vec3 origin, vec3 dir, RaycastHit& hit, float maxDistance, uint32_t mask,
                           const Rigidbody* ignore, bool hitTriggers) {
    flush();
    float len = glm::length(dir);
    if (len <= 0) return false;
    // An infinite length would give an endpoint Bullet cannot work with, so it becomes 100 km. The
    // direction is normalised below, which makes the distance independent of its length.
    float dist = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    btVector3 from = toBt(origin), to = toBt(origin + dir / len * dist);
    RayCallback cb(mask, ignore, hitTriggers, false, from, to);
    _world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit = cb.closest;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(vec3 origin, vec3 dir, float maxDistance, uint32_t mask, bool hitTriggers) {
    flush();
    float len = glm::length(dir);
    if (len <= 0) return {};
    float dist = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    btVector3 from = toBt(origin), to = toBt(origin + dir / len * dist);
    RayCallback cb(mask, nullptr, hitTriggers, true, from, to);
    _world->rayTest(from, to, cb);
    // Bullet reports hits in the order it visits objects, not by distance. Equal distances keep
    // that order.
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return cb.hits;
}

// Shared by the sphere and box tests. The probe is never added to the world, and the result is
// sorted by instance id so that it does not depend on the order Bullet visits objects.
std::vector<Collider*> PhysicsWorld::overlap(const btCollisionObject& probe, uint32_t mask, bool hitTriggers) {
    flush();
    OverlapCallback cb;
    cb.probe = &probe;
    cb.mask = mask;
    cb.triggers = hitTriggers;
    _world->contactTest(const_cast<btCollisionObject*>(&probe), cb);
    std::sort(cb.found.begin(), cb.found.end(), [](Collider* a, Collider* b) { return a->instanceId() < b->instanceId(); });
    return cb.found;
}

// Shape and probe live on the stack, which is enough because contactTest finishes with them before
// this returns.
std::vector<Collider*> PhysicsWorld::overlapSphere(vec3 center, float radius, uint32_t mask, bool hitTriggers) {
    btSphereShape shape(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(toBt(center, quat(1, 0, 0, 0)));
    return overlap(probe, mask, hitTriggers);
}

std::vector<Collider*> PhysicsWorld::overlapBox(vec3 center, vec3 half, quat rot, uint32_t mask, bool hitTriggers) {
    btBoxShape shape(toBt(half));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(toBt(center, rot));
    return overlap(probe, mask, hitTriggers);
}

} // namespace zd
