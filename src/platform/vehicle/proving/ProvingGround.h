// Fixed test tracks for judging how a car drives: flat pads, long slopes, a step and
// a rail crossing, each a few static boxes with the ground values of the worlds.
// The feel bench and the drive tests build them; nothing in the game does.
#pragma once

#include "platform/core/Math.h"

namespace zd {

class GameObject;

namespace proving {

/// Friction and ground index of a surface, as the worlds give them.
struct Surface {
    const char* name;
    float friction;
    int groundIndex;
};

inline constexpr Surface kAsphalt{"asphalt", 0.75f, 0};
inline constexpr Surface kSand{"sand", 0.62f, 1};
inline constexpr Surface kSnow{"snow", 0.45f, 2};
inline constexpr Surface kDirt{"dirt", 0.7f, 4};
inline constexpr Surface kGrass{"grass", 0.75f, 5};

/// Every track is built under one root object; destroying it clears the track.
class ProvingGround {
public:
    ProvingGround();
    ~ProvingGround();
    ProvingGround(const ProvingGround&) = delete;
    ProvingGround& operator=(const ProvingGround&) = delete;

    /// A square pad with its top at height 0, centred on `centre`.
    void flat(Surface s, float size, vec3 centre = vec3(0));
    /// A straight flat strip along +Z from `start`, top at height 0 (top-speed runs).
    void strip(Surface s, float width, float length, vec3 start = vec3(0, 0, -50));
    /// A slope rising along +Z from its foot at the origin, `length` metres along the surface,
    /// with a flat run-in behind the foot. Returns the unit direction up the slope.
    vec3 slope(Surface s, float degrees, float length, float width = 12);
    /// A raised slab `height` high whose near edge crosses the +Z axis at `distance`, turned
    /// by `yawDegrees`, on a flat pad.
    void step(float height, float distance, float yawDegrees);
    /// Two rails on sleepers across the +Z axis at `distance`, turned by `yawDegrees`, on a flat pad.
    void railCrossing(float distance, float yawDegrees);

private:
    GameObject* box(vec3 centre, quat rotation, vec3 size, Surface s);
    GameObject* _root;
};

} // namespace proving
} // namespace zd
