// Static entry points to the running physics world, for game code that has no
// reference to it: ray casts (hot-spot taps, AI feelers), overlaps and the layer matrix.
#pragma once

#include "platform/physics/PhysicsTypes.h"

#include <vector>

namespace zd {

class Physics {
public:
    static bool raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kAllLayers);
    static bool raycast(vec3 origin, vec3 direction, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);
    static std::vector<RaycastHit> raycastAll(vec3 origin, vec3 direction, float maxDistance = kInfinity,
                                              uint32_t layerMask = kAllLayers);
    static std::vector<Collider*> overlapSphere(vec3 center, float radius, uint32_t layerMask = kAllLayers);
    static std::vector<Collider*> overlapBox(vec3 center, vec3 halfExtents, quat rotation = quat(1, 0, 0, 0),
                                             uint32_t layerMask = kAllLayers);
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    static vec3 gravity();
    static void setGravity(vec3 g);
};

} // namespace zd
