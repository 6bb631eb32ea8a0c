// What a component learns about one contact pair after a physics step: the other
// side (collider, body, object), the contact points, the relative velocity and the
// total impulse the solver applied this step.
#pragma once

#include "platform/physics/PhysicsTypes.h"

#include <vector>

namespace zd {

class GameObject;
class Transform;

struct Collision {
    Collider* collider = nullptr;   ///< the other collider (null if it is gone, on exit)
    Rigidbody* rigidbody = nullptr; ///< the other body, null for static geometry
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Collider* thisCollider = nullptr;
    Rigidbody* thisRigidbody = nullptr;
    std::vector<ContactPoint> contacts;
    vec3 relativeVelocity{0}; ///< other body's velocity relative to this one (m/s)
    vec3 impulse{0};          ///< total impulse on this side (N·s)
};

} // namespace zd
