// A light in the scene: the directional sun (with a shadow map), point lights
// (sirens, lamps) and spot lights (headlights). Directions follow the object's forward.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace zd {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    ~Light() override;

    LightType type = LightType::Point;
    vec3 color{1, 1, 1};
    float intensity = 1;
    float range = 10;       ///< metres, point and spot
    float spotAngle = 30;   ///< full cone angle, degrees
    bool shadows = false;   ///< the sun only

    static const std::vector<Light*>& all();
    /// The brightest enabled directional light, or null.
    static Light* sun();

    void onEnable() override;
    void onDisable() override;
};

} // namespace zd
