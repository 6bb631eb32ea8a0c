// The physics system: a Bullet world stepped once per engine fixed step. It keeps
// bodies and colliders in step with their Transforms, collects contacts during the
// step and delivers them after it, and answers ray casts and overlap queries.
#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsTypes.h"

#include <array>
#include <memory>
#include <vector>

class btCollisionObject;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace zd {

class Engine;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The world of the running engine, or null when none was added.
    static PhysicsWorld* find();
    /// The engine's world, added first if it has none.
    static PhysicsWorld& install(Engine& engine);

    vec3 gravity() const { return _gravity; }
    void setGravity(vec3 g);
    /// Internal steps per engine fixed step (1 keeps the engine's 0.02 s).
    int subSteps = 1;

    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;
    bool layersCollide(int a, int b) const;

    // Queries. Triggers are skipped unless asked; `ignore` skips one body (a car's own rays).
    bool raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                 uint32_t layerMask = kAllLayers, const Rigidbody* ignore = nullptr, bool hitTriggers = false);
    std::vector<RaycastHit> raycastAll(vec3 origin, vec3 direction, float maxDistance = kInfinity,
                                       uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    std::vector<Collider*> overlapSphere(vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                         bool hitTriggers = false);
    std::vector<Collider*> overlapBox(vec3 center, vec3 halfExtents, quat rotation = quat(1, 0, 0, 0),
                                      uint32_t layerMask = kAllLayers, bool hitTriggers = false);

    void earlyUpdate() override;
    void fixedStep(float dt) override;
    void afterFixedSteps() override;

    int64_t stepCount() const { return _steps; }
    btDiscreteDynamicsWorld& bullet() { return *_world; }

    // Called by Rigidbody and Collider.
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void markDirty(Rigidbody& rb);
    void applyMassProperties(Rigidbody& rb);
    void teleport(Rigidbody& rb, vec3 position, quat rotation);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    /// Builds what was added or changed since the last step (done before every step and query).
    void flush();

    /// The collider behind a Bullet object (child index for compounds), or null.
    static Collider* colliderOf(const btCollisionObject* obj, int childIndex);
    static Rigidbody* bodyOf(const btCollisionObject* obj);

private:
    struct Bullet;
    void addColliderNow(Collider& c);
    void rebuild(Rigidbody& rb);
    void attachOwnObject(Collider& c);
    void detachOwnObject(Collider& c);
    void syncBeforeStep(float dt);
    void writeBack();
    void applyInterpolation();
    void restorePhysicalPoses();
    template <typename Pose> void placeInterpolated(Pose pose);
    std::vector<Collider*> overlap(const btCollisionObject& probe, uint32_t layerMask, bool hitTriggers);

    std::unique_ptr<Bullet> _bt;
    btDiscreteDynamicsWorld* _world = nullptr;
    vec3 _gravity{0, -9.81f, 0};
    std::array<uint32_t, 32> _layerMatrix{};
    std::vector<Rigidbody*> _bodies;    ///< in the order they joined
    std::vector<Collider*> _ownObjects; ///< static colliders and triggers, in the order they joined
    std::vector<Collider*> _pending;    ///< enabled since the last flush, built then
    bool _anyDirty = false;
    ContactTracker _contacts;
    int64_t _steps = 0;
};

} // namespace zd
