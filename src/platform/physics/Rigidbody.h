// A simulated body: the physics world moves its object's Transform each step.
// Colliders on the object and its children (down to the next Rigidbody) form its shape.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;

namespace zd {

class PhysicsWorld;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void setMass(float kg);
    bool isKinematic() const { return _kinematic; }
    /// A kinematic body follows its Transform and pushes others; switching it on freezes the body.
    void setKinematic(bool k);
    bool useGravity() const { return _useGravity; }
    void setUseGravity(bool g);
    float drag() const { return _drag; }
    void setDrag(float d);
    float angularDrag() const { return _angularDrag; }
    void setAngularDrag(float d);
    /// Local-space centre of mass (default the object's origin).
    vec3 centerOfMass() const { return _centerOfMass; }
    void setCenterOfMass(vec3 local);
    uint32_t constraints() const { return _constraints; }
    void setConstraints(uint32_t flags);
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    vec3 velocity() const;
    void setVelocity(vec3 v);
    vec3 angularVelocity() const; ///< rad/s, world space
    void setAngularVelocity(vec3 w);
    /// Velocity of a world point that moves with the body.
    vec3 pointVelocity(vec3 worldPoint) const;
    vec3 worldCenterOfMass() const;
    vec3 position() const;
    quat rotation() const;
    /// Teleports the body (keeps its velocity).
    void setPose(vec3 position, quat rotation);

    void addForce(vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(vec3 localForce, ForceMode mode = ForceMode::Force);
    void addTorque(vec3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(vec3 force, vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void wakeUp();
    bool isSleeping() const;

    void onEnable() override;
    void onDisable() override;

    /// The Bullet body while the component is enabled in a world (for vehicle code and benchmarks).
    btRigidBody* bulletBody() const { return built(); }
    const std::vector<Collider*>& colliders() const {
        built();
        return _colliders;
    }
    /// Velocity at the start of the last step (what a contact of that step hit with).
    vec3 velocityBeforeStep() const { return _preVelocity; }

private:
    friend class PhysicsWorld;
    void applyMassProperties();
    /// Builds the Bullet body if the world has not yet (fields set after addComponent count).
    btRigidBody* built() const;
    vec3 impulseFor(vec3 v, ForceMode mode, bool linear) const;

    float _mass = 1;
    bool _kinematic = false;
    bool _useGravity = true;
    float _drag = 0;
    float _angularDrag = 0.05f;
    vec3 _centerOfMass{0};
    uint32_t _constraints = FreezeNone;

    std::unique_ptr<btRigidBody> _rb;
    std::unique_ptr<btCompoundShape> _compound;
    std::vector<Collider*> _colliders; ///< compound children, in child order
    bool _dirty = true;
    vec3 _lastPos{0}; ///< pose written to the Transform by the last step
    quat _lastRot{1, 0, 0, 0};
    vec3 _prevPos{0}; ///< physical pose one step earlier, for interpolation
    quat _prevRot{1, 0, 0, 0};
    vec3 _preVelocity{0};
    vec3 _physPos{0};
    quat _physRot{1, 0, 0, 0};
};

} // namespace zd
