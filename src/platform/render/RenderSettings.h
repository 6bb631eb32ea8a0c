// Scene-wide look: ambient light, fog and the sky gradient. A scene builder sets
// these; they are global like the scene's lighting settings in an editor.
#pragma once

#include "platform/core/Math.h"

namespace zd {

enum class FogMode { Linear, Exponential };

struct RenderSettings {
    vec3 ambientSky{0.45f, 0.52f, 0.62f};    ///< ambient from above
    vec3 ambientGround{0.25f, 0.22f, 0.18f}; ///< ambient from below
    float ambientIntensity = 1;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    vec3 fogColor{0.7f, 0.78f, 0.86f};
    float fogStart = 50;   ///< metres, linear
    float fogEnd = 400;    ///< metres, linear
    float fogDensity = 0.01f; ///< exponential
    vec3 skyTop{0.20f, 0.42f, 0.80f};
    vec3 skyHorizon{0.72f, 0.82f, 0.92f};
    vec3 skyGround{0.36f, 0.34f, 0.30f};
    float sunSize = 0.9995f; ///< cosine of the sun disc's angular radius
    float cloudCover = 0;    ///< share of the sky under cloud, 0..1
    float cloudBrightness = 1;
    vec2 cloudOffset{0};     ///< where the cloud pattern sits (moves it across the sky)

    /// The settings every renderer reads.
    static RenderSettings& current();
};

} // namespace zd
