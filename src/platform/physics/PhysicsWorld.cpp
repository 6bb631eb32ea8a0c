/*
 * Runs a Bullet world on the engine's fixed steps and keeps its poses and the Transforms in
 * agreement. Solid colliders under an active Rigidbody become children of that body's compound
 * shape, while triggers and free colliders get a collision object of their own. Additions are only
 * queued or marked dirty, and flush turns them into shapes and bodies before the next step or
 * query. A step pushes moved Transforms in, simulates, writes the results back and then delivers
 * contacts. Between steps, interpolated bodies are drawn at blended poses, and the physical ones
 * return before the next steps run.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace zd {
namespace {

// The world that find() returns; the latest one constructed wins.
PhysicsWorld* gWorld = nullptr;

// userIndex of a Bullet object tells what its user pointer is.
constexpr int kBodyObject = 1;
constexpr int kColliderObject = 2;

// Decides whether two objects may form a pair at all. A body is judged by the layer of its own
// GameObject, whatever layers its child colliders have, unlike the queries, which test the layer
// of the collider hit.
struct LayerFilter : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        Rigidbody* b0 = PhysicsWorld::bodyOf(o0);
        Rigidbody* b1 = PhysicsWorld::bodyOf(o1);
        if (b0 == b1) return false; // static against static, or parts of one body
        auto layerOf = [](const btCollisionObject* o) {
            if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(o->getUserPointer())->gameObject().layer();
            if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer())->layer();
            return 0;
        };
        return world->layersCollide(layerOf(o0), layerOf(o1));
    }
};

// Our drag (v /= 1 + drag dt each step) expressed as Bullet's damping (v *= (1 - d)^dt).
float bulletDamping(float drag, float dt) {
    // With drag 1 and dt 0.02, a step should divide the velocity by 1.02, so d = 1 - (1/1.02)^50,
    // about 0.63. Bullet's form is a power of time, so sub-steps multiply to the same loss.
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

// The comparison is exact on purpose: the stored pose was read from the same Transform, so any
// difference means it was moved.
bool samePose(vec3 a, quat ra, vec3 b, quat rb) { return a == b && ra == rb; }

} // namespace

// Members are destroyed in reverse order, so the world goes first, while the dispatcher,
// broadphase, solver and filter it points to still exist.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    LayerFilter filter;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

PhysicsWorld::PhysicsWorld() : _bt(std::make_unique<Bullet>()) {
    _world = &_bt->world;
    _bt->filter.world = this;
    _world->getPairCache()->setOverlapFilterCallback(&_bt->filter);
    _world->setGravity(toBt(_gravity));
    // Bullet then refreshes bounds only for active objects. Code that moves a sleeping or static
    // one must call updateSingleAabb itself.
    _world->setForceUpdateAllAabbs(false);
    _layerMatrix.fill(0xffffffffu);
    if (gWorld) log::warning("A second PhysicsWorld replaces the first");
    gWorld = this;
}

// The Bullet objects belong to the components, so they are only unregistered here; otherwise the
// Bullet world's own teardown would still reach into them.
PhysicsWorld::~PhysicsWorld() {
    for (auto* rb : _bodies)
        if (rb->_rb) _world->removeRigidBody(rb->_rb.get());
    for (auto* c : _ownObjects)
        if (c->_object) _world->removeCollisionObject(c->_object.get());
    // A newer world may have taken the place already and must stay registered.
    if (gWorld == this) gWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::find() { return gWorld; }

// Calling this again returns the world already installed in the engine.
PhysicsWorld& PhysicsWorld::install(Engine& engine) {
    if (auto* w = engine.system<PhysicsWorld>()) return *w;
    return *engine.addSystem(std::make_unique<PhysicsWorld>());
}

void PhysicsWorld::setGravity(vec3 g) {
    _gravity = g;
    _world->setGravity(toBt(g));
    // Each body holds its own gravity, so the new value is handed to all of them, which also wakes
    // sleeping ones.
    for (auto* rb : _bodies) applyMassProperties(*rb);
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log::warning("ignoreLayerCollision: layer out of range ({}, {})", a, b);
        return;
    }
    // Both rows are written to keep the matrix symmetric: for layers 3 and 5, bit 5 of row 3 and
    // bit 3 of row 5.
    auto set = [&](int x, int y) {
        if (ignore) _layerMatrix[x] &= ~(1u << y);
        else _layerMatrix[x] |= 1u << y;
    };
    set(a, b);
    set(b, a);
    // Existing pairs were admitted under the old rule: drop them so the broadphase asks again.
    for (auto* rb : _bodies)
        if (rb->_rb) _world->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(rb->_rb->getBroadphaseHandle(), &_bt->dispatcher);
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const { return !layersCollide(a, b); }

// Layers outside 0..31 have no row in the matrix and collide with everything.
bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (_layerMatrix[a] >> b) & 1u;
}

// For a trigger that hangs on a body this gives that body. Free colliders and untagged objects,
// such as query probes, give null.
Rigidbody* PhysicsWorld::bodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer())->attachedRigidbody();
    return nullptr;
}

// `child` indexes the body's collider list, which rebuild fills in the same order as the
// compound's children. An index outside the list, such as -1, falls back to the first collider.
Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int child) {
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto& list = static_cast<Rigidbody*>(o->getUserPointer())->_colliders;
    if (list.empty()) return nullptr;
    return child >= 0 && child < int(list.size()) ? list[child] : list.front();
}

// ---- membership ----

void PhysicsWorld::addBody(Rigidbody& rb) {
    // A body already listed is not added twice, but it is still marked for a rebuild.
    if (std::find(_bodies.begin(), _bodies.end(), &rb) == _bodies.end()) _bodies.push_back(&rb);
    markDirty(rb);
}

// Takes the body out of Bullet before freeing it, and frees it before the compound it points to.
// Its contacts are ended through forget, so their exit events go out with the next delivery.
void PhysicsWorld::removeBody(Rigidbody& rb) {
    if (rb._rb) _world->removeRigidBody(rb._rb.get());
    std::erase(_bodies, &rb);
    // A copy, because the body's own list is cleared before the loop below walks the colliders.
    auto colliders = rb._colliders;
    rb._colliders.clear();
    rb._rb.reset();
    rb._compound.reset();
    // Colliders that stay enabled become static geometry (or free triggers).
    bool dying = rb.gameObject().destroyPending();
    for (auto* c : colliders) {
        _contacts.forget(*c);
        c->_body = nullptr;
        if (!dying && c->isActiveAndEnabled()) addCollider(*c);
    }
    for (auto* c : _ownObjects)
        if (c->_body == &rb) {
            c->_body = nullptr;
            if (!dying) {
                detachOwnObject(*c);
                attachOwnObject(*c);
            }
        }
}

// Only sets flags, so several changes in a row cost one rebuild at the next flush.
void PhysicsWorld::markDirty(Rigidbody& rb) {
    rb._dirty = true;
    _anyDirty = true;
}

// Builds everything that waits. Colliders go first, because adding one can mark its body dirty,
// and the second loop then rebuilds that body in the same call.
void PhysicsWorld::flush() {
    if (!_anyDirty) return;
    _anyDirty = false;
    // Fields are usually set right after addComponent, so shapes are built here rather than in onEnable.
    std::vector<Collider*> pending;
    // Swapped out so that a collider queued while the loop runs lands in a fresh list and does not
    // disturb the iteration.
    pending.swap(_pending);
    for (auto* c : pending)
        if (c->isActiveAndEnabled()) addColliderNow(*c);
    for (auto* rb : _bodies)
        if (rb->_dirty) rebuild(*rb);
}

void PhysicsWorld::addCollider(Collider& c) {
    if (std::find(_pending.begin(), _pending.end(), &c) == _pending.end()) _pending.push_back(&c);
    _anyDirty = true;
}

// A solid collider under an active body gets no object here; the body's rebuild gathers it. A
// trigger, or a collider whose nearest body is missing or inactive, gets its own.
void PhysicsWorld::addColliderNow(Collider& c) {
    Rigidbody* owner = c.gameObject().getComponentInParent<Rigidbody>();
    if (owner && !owner->isActiveAndEnabled()) owner = nullptr;
    c._body = owner;
    if (owner && !c.isTrigger) {
        markDirty(*owner);
        return;
    }
    attachOwnObject(c);
}

// The collider must already count as inactive or disabled when this runs, since the rebuild below
// gathers the active ones and would pick it up again.
void PhysicsWorld::removeCollider(Collider& c) {
    std::erase(_pending, &c);
    _contacts.forget(c);
    detachOwnObject(c);
    if (Rigidbody* rb = c._body) {
        auto& list = rb->_colliders;
        if (std::find(list.begin(), list.end(), &c) != list.end()) {
            std::erase(list, &c);
            rebuild(*rb); // at once: contact child indices must not point past the list
        }
    }
    c._body = nullptr;
}

// Does nothing if the object exists, so applying a change of flags, shape or body means calling
// detachOwnObject first.
void PhysicsWorld::attachOwnObject(Collider& c) {
    if (c._object) return;
    Transform& t = c.transform();
    c._shape = c.createShape(t.lossyScale());
    c._object = std::make_unique<btCollisionObject>();
    c._object->setCollisionShape(c._shape.get());
    c._object->setUserPointer(&c);
    c._object->setUserIndex(kColliderObject);
    c._object->setFriction(c.material.friction);
    c._object->setRestitution(c.material.restitution);
    // A trigger on a body moves with it and is therefore kinematic; the rest is static. The type
    // depends on _body, which must be set before this call.
    int flags = c._body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c._object->setCollisionFlags(flags);
    c._lastPos = t.position();
    c._lastRot = t.rotation();
    // transformPoint already scales `center`, and shapeOffset returns a scaled offset, so that one
    // is only rotated.
    vec3 origin = t.transformPoint(c.center) + c._lastRot * c.shapeOffset(t.lossyScale());
    c._object->setWorldTransform(toBt(origin, c._lastRot));
    _world->addCollisionObject(c._object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Static geometry sleeps so its bounds are not refreshed every step; moved ones are refreshed by hand.
    c._object->forceActivationState(c._body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    _ownObjects.push_back(&c);
}

// The object leaves the world before it is freed, and it goes before the shape it points to.
void PhysicsWorld::detachOwnObject(Collider& c) {
    if (!c._object) return;
    _world->removeCollisionObject(c._object.get());
    c._object.reset();
    c._shape.reset();
    std::erase(_ownObjects, &c);
}

namespace {

// Colliders of a body: its object and descendants, stopping at objects with their own body.
void gatherColliders(GameObject& o, Rigidbody& rb, std::vector<Collider*>& out) {
    if (!o.activeInHierarchy()) return;
    // All components are checked for another active body before any collider is taken, because the
    // collider may come before that body in the list.
    for (auto& comp : o.components()) {
        if (auto* other = dynamic_cast<Rigidbody*>(comp.get()); other && other != &rb && other->isActiveAndEnabled())
            return;
    }
    for (auto& comp : o.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->isActiveAndEnabled()) out.push_back(c);
    for (auto* child : o.transform().children()) gatherColliders(child->gameObject(), rb, out);
}

} // namespace

// Makes the Bullet body anew from the current Transform and the active colliders below it. Linear
// and angular velocity carry over unless the body is kinematic. The old body leaves the world
// first, as it still points to the compound that is replaced here.
void PhysicsWorld::rebuild(Rigidbody& rb) {
    rb._dirty = false;
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
    if (rb._rb) {
        lin = rb._rb->getLinearVelocity();
        ang = rb._rb->getAngularVelocity();
        _world->removeRigidBody(rb._rb.get());
    }
    std::vector<Collider*> found;
    gatherColliders(rb.gameObject(), rb, found);

    Transform& t = rb.transform();
    const vec3 pos = t.position();
    const quat rot = t.rotation();
    const quat invRot = glm::inverse(rot);
    rb._colliders.clear();
    rb._compound = std::make_unique<btCompoundShape>(false);
    float friction = -1, restitution = 0;
    for (auto* c : found) {
        c->_body = &rb;
        // A trigger stays out of the compound because the no-response flag applies to a whole
        // Bullet object. It is attached again so that its flags fit the body it now has.
        if (c->isTrigger) {
            detachOwnObject(*c);
            attachOwnObject(*c);
            continue;
        }
        detachOwnObject(*c);
        Transform& ct = c->transform();
        vec3 scale = ct.lossyScale();
        c->_shape = c->createShape(scale);
        vec3 worldOrigin = ct.transformPoint(c->center) + ct.rotation() * c->shapeOffset(scale);
        // Bullet takes a body's origin as its centre of mass, so children are shifted by it.
        // Unrotated, with the body at x = 10, the collider at 12 and a centre of mass of 0.5,
        // local x is 1.5.
        vec3 local = invRot * (worldOrigin - pos) - rb._centerOfMass;
        quat localRot = invRot * ct.rotation();
        // Must equal the child's position in the compound, so the list and the compound grow
        // together in this loop.
        c->_childIndex = int(rb._colliders.size());
        rb._compound->addChildShape(toBt(local, localRot), c->_shape.get());
        rb._colliders.push_back(c);
        // Bullet keeps one friction and one restitution per body, so the first solid collider
        // found sets both; -1 marks them as not set yet.
        if (friction < 0) {
            friction = c->material.friction;
            restitution = c->material.restitution;
        }
    }
    btVector3 inertia(1, 1, 1);
    const float mass = rb._kinematic ? 0.0f : rb._mass;
    // Without colliders the body gets the inertia of a solid sphere of radius 1, 2/5 of the mass:
    // 4 for a mass of 10. A kinematic body has mass 0 and ends up with 0.
    if (!rb._colliders.empty() && mass > 0) rb._compound->calculateLocalInertia(mass, inertia);
    else inertia *= mass * 0.4f;
    // The null argument is the motion state: poses are carried over by syncBeforeStep and
    // writeBack instead.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, rb._compound.get(), inertia);
    info.m_friction = friction < 0 ? 0.5f : friction;
    info.m_restitution = restitution;
    rb._rb = std::make_unique<btRigidBody>(info);
    rb._rb->setUserPointer(&rb);
    rb._rb->setUserIndex(kBodyObject);
    // Bullet derives a kinematic body's velocity from its last interpolated pose: left at the
    // origin, a new body far out would sweep at its distance per step into whatever it touches.
    const btTransform start = toBt(pos + rot * rb._centerOfMass, rot);
    rb._rb->setWorldTransform(start);
    rb._rb->setInterpolationWorldTransform(start);
    if (rb._kinematic) {
        rb._rb->setCollisionFlags(rb._rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb._rb->setActivationState(DISABLE_DEACTIVATION);
    } else {
        rb._rb->setLinearVelocity(lin);
        rb._rb->setAngularVelocity(ang);
    }
    // addRigidBody gives a dynamic body the world's gravity, so applyMassProperties has to follow
    // it to put the body's own setting in place.
    _world->addRigidBody(rb._rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    applyMassProperties(rb);
    // Equal previous and current poses keep interpolation still until the next step, and _lastPos
    // keeps syncBeforeStep from taking this pose for a script's move.
    rb._physPos = rb._prevPos = rb._lastPos = pos;
    rb._physRot = rb._prevRot = rb._lastRot = rot;
}

// Copies mass, damping, gravity and frozen axes to the Bullet body and wakes it. Before the first
// rebuild there is no body and nothing happens; rebuild calls this itself later.
void PhysicsWorld::applyMassProperties(Rigidbody& rb) {
    btRigidBody* b = rb._rb.get();
    if (!b) return;
    if (!rb._kinematic) {
        btVector3 inertia(1, 1, 1);
        if (!rb._colliders.empty()) rb._compound->calculateLocalInertia(rb._mass, inertia);
        else inertia *= rb._mass * 0.4f;
        b->setMassProps(rb._mass, inertia);
        b->updateInertiaTensor();
    }
    float dt = Time::fixedDeltaTime();
    // The conversion depends on the step length, so the values hold for the fixed step in force at
    // this call.
    b->setDamping(bulletDamping(rb._drag, dt), bulletDamping(rb._angularDrag, dt));
    if (rb._useGravity) {
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(toBt(_gravity));
    } else {
        // The flag stops the world's setGravity from overwriting the zero set below.
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    uint32_t f = rb._constraints;
    // A factor of 0 freezes an axis: FreezePositionY alone gives (1, 0, 1).
    b->setLinearFactor(btVector3(f & FreezePositionX ? 0 : 1, f & FreezePositionY ? 0 : 1, f & FreezePositionZ ? 0 : 1));
    b->setAngularFactor(btVector3(f & FreezeRotationX ? 0 : 1, f & FreezeRotationY ? 0 : 1, f & FreezeRotationZ ? 0 : 1));
    b->activate(true);
}

// Moves the body without sweeping through the space between, and keeps its velocity. Previous and
// current poses become equal, so interpolation does not draw a slide from the old place.
void PhysicsWorld::teleport(Rigidbody& rb, vec3 p, quat r) {
    if (!rb._rb) return;
    btTransform tr = toBt(p + r * rb._centerOfMass, r);
    rb._rb->setWorldTransform(tr);
    rb._rb->setInterpolationWorldTransform(tr);
    rb._rb->activate(true);
    rb._physPos = rb._prevPos = p;
    rb._physRot = rb._prevRot = r;
    // Read from the Transform rather than taken from p and r, because the exact comparison in
    // syncBeforeStep would see any rounding as another move.
    rb._lastPos = rb.transform().position();
    rb._lastRot = rb.transform().rotation();
    // Lets queries made before the next step find the body at its new place.
    _world->updateSingleAabb(rb._rb.get());
}

// ---- stepping ----

void PhysicsWorld::earlyUpdate() {
    // Scripts in fixedUpdate see the physical poses, not the drawn ones.
    if (Time::state().fixedStepsThisFrame > 0) restorePhysicalPoses();
}

void PhysicsWorld::fixedStep(float dt) {
    flush();
    syncBeforeStep(dt);
    const int n = std::max(1, subSteps);
    // With 0 as the maximum, Bullet advances by exactly the time given and skips its own
    // accumulator. A dt of 0.02 with 4 sub-steps makes four steps of 0.005; subSteps below 1
    // counts as 1.
    for (int i = 0; i < n; ++i) _world->stepSimulation(dt / n, 0);
    ++_steps;
    writeBack();
    // Runs after writeBack, so contact callbacks already see the new poses, and once per fixed
    // step, after the last sub-step.
    _contacts.collect(_bt->dispatcher);
    _contacts.deliver();
}

void PhysicsWorld::afterFixedSteps() { applyInterpolation(); }

// Hands Bullet every Transform that was moved since it last saw it.
void PhysicsWorld::syncBeforeStep(float dt) {
    for (auto* rb : _bodies) {
        btRigidBody* b = rb->_rb.get();
        if (!b) continue;
        Transform& t = rb->transform();
        vec3 p = t.position();
        quat r = t.rotation();
        // Taken before the step because resolving contacts changes the velocity.
        rb->_preVelocity = toGlm(b->getLinearVelocity());
        if (rb->_kinematic) {
            // Kinematic bodies compare with the last pose given to Bullet. Dynamic ones compare
            // with the pose last written to the Transform, which may be an interpolated one.
            if (samePose(p, r, rb->_physPos, rb->_physRot)) continue;
            // A kinematic body pushes with the velocity of its scripted motion, which Bullet
            // works out itself from its last pose to this one as the step begins.
            b->setWorldTransform(toBt(p + r * rb->_centerOfMass, r));
            // A move of 0.1 m in a step of 0.02 s counts as 5 m/s.
            rb->_preVelocity = (p - rb->_physPos) / dt;
            rb->_physPos = p;
            rb->_physRot = r;
            _world->updateSingleAabb(b);
        } else if (!samePose(p, r, rb->_lastPos, rb->_lastRot)) {
            teleport(*rb, p, r); // moved by a script since the last step
        }
    }
    for (auto* c : _ownObjects) {
        Transform& t = c->transform();
        vec3 p = t.position();
        quat r = t.rotation();
        if (samePose(p, r, c->_lastPos, c->_lastRot)) continue;
        c->_lastPos = p;
        c->_lastRot = r;
        vec3 origin = t.transformPoint(c->center) + r * c->shapeOffset(t.lossyScale());
        c->_object->setWorldTransform(toBt(origin, r));
        _world->updateSingleAabb(c->_object.get());
    }
}

void PhysicsWorld::writeBack() {
    for (auto* rb : _bodies) {
        btRigidBody* b = rb->_rb.get();
        if (!b || rb->_kinematic) continue;
        // Done before the sleep check: a body that has just fallen asleep gets equal poses and
        // rests, instead of being blended between its last two poses every frame.
        rb->_prevPos = rb->_physPos;
        rb->_prevRot = rb->_physRot;
        if (!b->isActive()) continue;
        const btTransform& tr = b->getWorldTransform();
        quat r = toGlm(tr.getRotation());
        // Undoes the centre-of-mass shift that rebuild and teleport add: a Bullet origin at y =
        // 1.3 with an unrotated offset of 0.3 puts the Transform at 1.0.
        vec3 p = toGlm(tr.getOrigin()) - r * rb->_centerOfMass;
        rb->_physPos = p;
        rb->_physRot = r;
        Transform& t = rb->transform();
        t.setPositionAndRotation(p, r);
        // Read back so that later exact comparisons use what the Transform really returns.
        rb->_lastPos = t.position();
        rb->_lastRot = t.rotation();
    }
}

// Moves each interpolated body's Transform to `pose(rb)`, unless a script moved it since we last did.
template <typename Pose> void PhysicsWorld::placeInterpolated(Pose pose) {
    for (auto* rb : _bodies) {
        if (rb->interpolation != RigidbodyInterpolation::Interpolate || rb->_kinematic || !rb->_rb) continue;
        Transform& t = rb->transform();
        // A pose set by a script is left alone here, and syncBeforeStep then turns it into a
        // teleport.
        if (!samePose(t.position(), t.rotation(), rb->_lastPos, rb->_lastRot)) continue;
        auto [p, r] = pose(*rb);
        t.setPositionAndRotation(p, r);
        // Storing the placed pose keeps it from looking like a script's move at the next check.
        rb->_lastPos = t.position();
        rb->_lastRot = t.rotation();
    }
}

void PhysicsWorld::restorePhysicalPoses() {
    placeInterpolated([](Rigidbody& rb) { return std::pair{rb._physPos, rb._physRot}; });
}

// Blends from the previous step's pose to the latest, so drawing trails the simulation by up to
// one step. With a = 0.25, x values of 1.0 and 1.2 give 1.05.
void PhysicsWorld::applyInterpolation() {
    // The engine's accumulator: the part of a step that game time is past the last one.
    const float a = Time::fixedStepFraction();
    placeInterpolated([a](Rigidbody& rb) {
        return std::pair{glm::mix(rb._prevPos, rb._physPos, a), glm::slerp(rb._prevRot, rb._physRot, a)};
    });
}

} // namespace zd
