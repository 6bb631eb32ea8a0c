// Small records shared by the physics components: force modes, body constraints,
// interpolation, surface materials, contact points and ray-cast hits.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <limits>

namespace zd {

class Collider;
class Rigidbody;

enum class ForceMode {
    Force,          ///< N, scaled by the step and the mass
    Acceleration,   ///< m/s², scaled by the step only
    Impulse,        ///< N·s, scaled by the mass
    VelocityChange, ///< m/s, applied as is
};

/// Freezes axes of a body (bit flags).
enum RigidbodyConstraints : uint32_t {
    FreezeNone = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

enum class RigidbodyInterpolation { None, Interpolate };

/// Surface of a collider. `groundIndex` picks the tyre-smoke colour and the grip table of wheels.
struct PhysicMaterial {
    float friction = 0.6f;
    float restitution = 0.0f;
    int groundIndex = 0;
};

struct ContactPoint {
    vec3 point{0};
    vec3 normal{0}; ///< points from the other object towards this one
    float separation = 0;
    float impulse = 0; ///< N·s along the normal, this step
};

struct RaycastHit {
    vec3 point{0};
    vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr uint32_t kAllLayers = 0xffffffffu;

} // namespace zd
