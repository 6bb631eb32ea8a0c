// Surface of a drawn object: colour, metal/smoothness for the highlight, emission,
// and transparency (glass) when the colour's alpha is below one.
#pragma once

#include "platform/core/Math.h"

#include <cstddef>
#include <memory>

namespace zd {

/// Patterns the lit shader paints over the colour, all from world position or the
/// strip's uvs, so large surfaces get detail without texture files.
enum class Surface : int {
    Plain = 0,
    Ground = 1, ///< terrain: grain, patches and rock streaks on slopes
    Paved = 2,  ///< road strip: asphalt grain, edge lines, optional dashed centre line, shoulders
    Track = 3,  ///< dirt track strip: ruts and a ragged edge
};

struct Material {
    vec4 color{1, 1, 1, 1};
    float metallic = 0;    ///< 0 dielectric, 1 metal
    float smoothness = 0.5f; ///< 0 rough, 1 mirror-like highlight
    vec3 emissive{0};     ///< added light, linear colour
    bool transparent = false; ///< blended and sorted; also implied by color.a < 1
    Surface surface = Surface::Plain;
    /// Paved and Track: x = strip width (m), y = 1 for a dashed centre line, z = shoulder width (m),
    /// w = lanes each way (0: no painted lines). Ground: x = rock streak strength.
    vec4 surfaceParams{0};

    bool isTransparent() const { return transparent || color.a < 0.999f; }
    float roughness() const { return 1.0f - smoothness; }
    void setRoughness(float r) { smoothness = 1.0f - r; }
    bool operator==(const Material&) const = default;
    size_t hash() const;

    static std::shared_ptr<Material> make(vec4 color, float metallic = 0, float smoothness = 0.5f);
    static std::shared_ptr<Material> glass(vec4 tint);
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace zd
