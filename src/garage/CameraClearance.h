// Keeps a following or orbiting camera out of what it looks at and of the scenery:
// pulled in front of walls, cars and tree crowns between it and its pivot, and pushed
// out of an orbited object's drawn shape.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>

namespace zd {
class GameObject;
}

namespace ZantorGames {

class CameraClearance {
public:
    /// Layers a camera never stops at: characters, hot spots and the display circle.
    static uint32_t blockingLayers();
    /// The eye moved towards `pivot` so that the way from the pivot to it is free of colliders
    /// and of solid drawn props, keeping `margin` metres in front of the first obstacle.
    static zd::vec3 pullIn(zd::vec3 pivot, zd::vec3 eye, float margin = 0.35f);
    /// How far from the object's origin along `direction` the camera must be to stand outside
    /// what the object draws (its renderers, in its own frame), with `margin`; at least `wanted`.
    static float outside(const zd::GameObject& object, zd::vec3 direction, float wanted, float margin = 0.4f);
};

} // namespace ZantorGames
