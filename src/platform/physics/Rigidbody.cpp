/*
 * Holds a body's settings and turns calls on it into Bullet calls. Mass, drag, gravity and
 * constraints are stored first, then pushed to the Bullet body if one exists; a new centre of mass
 * or kinematic state has the world rebuild it instead. Velocity, pose and force calls go through
 * built(), which flushes waiting changes, so they act on an up-to-date body. Forces of each mode
 * become a single impulse scaled for one fixed step.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace zd {

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::onEnable() {
    if (auto* w = PhysicsWorld::find()) w->addBody(*this);
}

void Rigidbody::onDisable() {
    if (auto* w = PhysicsWorld::find()) w->removeBody(*this);
}

// Can still return null, when there is no world or the component is disabled, so callers test the
// result before touching _rb.
btRigidBody* Rigidbody::built() const {
    if (_dirty && isActiveAndEnabled())
        if (auto* w = PhysicsWorld::find()) w->flush();
    return _rb.get();
}

void Rigidbody::setMass(float kg) {
    // Bullet treats a mass of zero as a static body, so the floor keeps the body movable.
    _mass = std::max(kg, 1e-4f);
    applyMassProperties();
}

void Rigidbody::setKinematic(bool k) {
    if (_kinematic == k) return;
    _kinematic = k;
    if (_rb) {
        // Clears the motion in both directions of the switch, so a body made dynamic again starts
        // from rest.
        _rb->setLinearVelocity(btVector3(0, 0, 0));
        _rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Bullet keeps kinematic and dynamic bodies in different lists: rebuild.
    if (auto* w = PhysicsWorld::find(); w && _rb) w->markDirty(*this);
}

void Rigidbody::setUseGravity(bool g) {
    _useGravity = g;
    applyMassProperties();
}

void Rigidbody::setDrag(float d) {
    _drag = std::max(0.0f, d);
    applyMassProperties();
}

void Rigidbody::setAngularDrag(float d) {
    _angularDrag = std::max(0.0f, d);
    applyMassProperties();
}

void Rigidbody::setCenterOfMass(vec3 local) {
    _centerOfMass = local;
    if (auto* w = PhysicsWorld::find(); w && _rb) w->markDirty(*this);
}

void Rigidbody::setConstraints(uint32_t flags) {
    _constraints = flags;
    applyMassProperties();
}

void Rigidbody::applyMassProperties() {
    if (!_rb) return;
    if (auto* w = PhysicsWorld::find()) w->applyMassProperties(*this);
}

vec3 Rigidbody::velocity() const { return built() ? toGlm(_rb->getLinearVelocity()) : vec3(0); }
vec3 Rigidbody::angularVelocity() const { return built() ? toGlm(_rb->getAngularVelocity()) : vec3(0); }

void Rigidbody::setVelocity(vec3 v) {
    if (!built() || _kinematic) return;
    _rb->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, so a new velocity has to wake it as well.
    _rb->activate(true);
}

void Rigidbody::setAngularVelocity(vec3 w) {
    if (!built() || _kinematic) return;
    _rb->setAngularVelocity(toBt(w));
    _rb->activate(true);
}

vec3 Rigidbody::pointVelocity(vec3 p) const {
    if (!built()) return vec3(0);
    // Bullet wants the offset from the centre of mass, not a world point. Spinning at (0, 2, 0)
    // with offset (3, 0, 0) adds (0, 0, -6) to the linear velocity.
    return toGlm(_rb->getVelocityInLocalPoint(toBt(p) - _rb->getCenterOfMassPosition()));
}

vec3 Rigidbody::worldCenterOfMass() const {
    return _rb ? toGlm(_rb->getCenterOfMassPosition()) : transform().transformPoint(_centerOfMass);
}

// Gives the physical pose, as interpolation may have placed the Transform between two steps.
vec3 Rigidbody::position() const { return built() ? _physPos : transform().position(); }
quat Rigidbody::rotation() const { return built() ? _physRot : transform().rotation(); }

void Rigidbody::setPose(vec3 p, quat r) {
    transform().setPositionAndRotation(p, r);
    if (auto* w = PhysicsWorld::find(); w && _rb) w->teleport(*this, p, r);
}

// Bullet divides the impulse by mass, so the modes that ignore mass multiply by it first. An
// acceleration of 5 on 2 kg over 0.02 s gives an impulse of 0.2, a change of 0.1 m/s.
vec3 Rigidbody::impulseFor(vec3 v, ForceMode mode, bool linear) const {
    float dt = Time::fixedDeltaTime();
    switch (mode) {
    case ForceMode::Force: return v * dt;
    case ForceMode::Impulse: return v;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
        float scale = mode == ForceMode::Acceleration ? dt : 1.0f;
        if (linear) return v * _mass * scale;
        // Angular: multiply by the world inertia tensor so the change is exact.
        btMatrix3x3 invI = _rb->getInvInertiaTensorWorld();
        // A tensor with a zero determinant cannot be inverted, so the identity stands in.
        btMatrix3x3 I = invI.determinant() != 0 ? invI.inverse() : btMatrix3x3::getIdentity();
        return toGlm(I * toBt(v * scale));
    }
    }
    return v;
}

void Rigidbody::addForce(vec3 f, ForceMode mode) {
    if (!built() || _kinematic) return;
    _rb->applyCentralImpulse(toBt(impulseFor(f, mode, true)));
    _rb->activate(true);
}

void Rigidbody::addRelativeForce(vec3 f, ForceMode mode) { addForce(rotation() * f, mode); }

void Rigidbody::addTorque(vec3 t, ForceMode mode) {
    if (!built() || _kinematic) return;
    _rb->applyTorqueImpulse(toBt(impulseFor(t, mode, false)));
    _rb->activate(true);
}

void Rigidbody::addForceAtPosition(vec3 f, vec3 p, ForceMode mode) {
    if (!built() || _kinematic) return;
    // The lever arm runs from the centre of mass; an off-centre force therefore also turns the
    // body.
    _rb->applyImpulse(toBt(impulseFor(f, mode, true)), toBt(p) - _rb->getCenterOfMassPosition());
    _rb->activate(true);
}

void Rigidbody::wakeUp() {
    if (_rb) _rb->activate(true);
}

bool Rigidbody::isSleeping() const { return _rb && !_rb->isActive(); }

} // namespace zd
