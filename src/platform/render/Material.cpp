/*
 * Hashes a material's values and builds shared materials from a few parameters.
 */
#include "platform/render/Material.h"

#include <cstring>
#include <functional>

namespace zd {

size_t Material::hash() const {
    // Keep this in step with the fields that equality compares; one left out would make materials
    // differing only there collide.
    float v[15] = {color.r,    color.g,    color.b,          color.a,          metallic,
                   smoothness, emissive.r, emissive.g,       emissive.b,       transparent ? 1.0f : 0.0f,
                   float(surface), surfaceParams.x, surfaceParams.y, surfaceParams.z, surfaceParams.w};
    size_t h = 1469598103934665603ull;
    for (float f : v) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        h = (h ^ bits) * 1099511628211ull;
    }
    return h;
}

std::shared_ptr<Material> Material::make(vec4 color, float metallic, float smoothness) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->metallic = metallic;
    m->smoothness = smoothness;
    return m;
}

std::shared_ptr<Material> Material::glass(vec4 tint) {
    auto m = make(tint, 0.0f, 0.95f);
    // Set explicitly so that glass is blended even when the tint's alpha is 1.
    m->transparent = true;
    return m;
}

} // namespace zd
