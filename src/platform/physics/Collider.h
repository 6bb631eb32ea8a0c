// Base of every collision shape on an object. On a Rigidbody's object or its children
// the shape joins that body's compound; otherwise it is static geometry. A trigger
// only reports overlaps (onTriggerEnter/Stay/Exit) and never pushes anything.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

#include <memory>

class btCollisionShape;
class btCollisionObject;

namespace zd {

class PhysicsWorld;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    PhysicMaterial material;
    vec3 center{0}; ///< shape offset in the object's local space

    /// The body this collider moves with (on this object or a parent), or null.
    Rigidbody* attachedRigidbody() const { return _body; }
    /// Call after changing the size, centre, trigger flag or material at run time.
    void refresh();
    int layer() const;

    void onEnable() override;
    void onDisable() override;

    /// A new Bullet shape for this collider at the given world scale (owned by the caller).
    virtual std::unique_ptr<btCollisionShape> createShape(vec3 scale) const = 0;
    /// Where the shape's own origin sits relative to `center`, at the given scale.
    virtual vec3 shapeOffset(vec3 /*scale*/) const { return vec3(0); }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    Rigidbody* _body = nullptr;
    int _childIndex = -1;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object; ///< own object when static or a trigger
    vec3 _lastPos{0};
    quat _lastRot{1, 0, 0, 0};
};

} // namespace zd
