#include "garage/CameraClearance.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/render/ComponentList.h"
#include "platform/render/InstancedMesh.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames {

using zd::vec3;

namespace {

/// Distance along the way from `from` (unit `dir`, `length` long) to the first solid drawn prop part.
float firstProp(vec3 from, vec3 dir, float length) {
    float best = length;
    for (zd::InstancedMesh* group : zd::ComponentList<zd::InstancedMesh>::items()) {
        if (!group->castShadows || !group->mesh || group->boundsRadius() <= 0) continue; // clutter is walked through
        const zd::mat4 base = group->transform().localToWorldMatrix();
        const vec3 c = vec3(base * zd::vec4(group->boundsCentre(), 1));
        // Skip groups the way does not come near.
        const float along = std::clamp(glm::dot(c - from, dir), 0.0f, length);
        if (glm::length(from + dir * along - c) > group->boundsRadius()) continue;
        const zd::Bounds& b = group->mesh->bounds();
        for (const zd::mat4& local : group->instances) {
            const zd::mat4 inv = glm::inverse(base * local);
            const vec3 o = vec3(inv * zd::vec4(from, 1)), d = vec3(inv * zd::vec4(dir, 0));
            // Slab test against the part's box, in its own frame (d is not unit there; t stays world).
            float t0 = 0, t1 = best;
            bool hit = true;
            for (int k = 0; k < 3 && hit; ++k) {
                const float lo = b.min[k], hi = b.max[k];
                if (std::abs(d[k]) < 1e-8f) {
                    hit = o[k] >= lo && o[k] <= hi;
                    continue;
                }
                float a = (lo - o[k]) / d[k], z = (hi - o[k]) / d[k];
                if (a > z) std::swap(a, z);
                t0 = std::max(t0, a);
                t1 = std::min(t1, z);
                hit = t0 <= t1;
            }
            if (hit && t0 < best) best = t0;
        }
    }
    return best;
}

} // namespace

uint32_t CameraClearance::blockingLayers() {
    return ~((1u << zd::Layers::Character) | (1u << zd::Layers::HotSpot) | (1u << zd::Layers::DisplayCircle) |
             (1u << zd::Layers::UI));
}

vec3 CameraClearance::pullIn(vec3 pivot, vec3 eye, float margin) {
    const vec3 way = eye - pivot;
    const float length = glm::length(way);
    if (length < 1e-4f) return eye;
    const vec3 dir = way / length;
    float free = length;
    zd::RaycastHit hit;
    if (zd::Physics::raycast(pivot, dir, hit, length, blockingLayers())) free = hit.distance;
    free = firstProp(pivot, dir, free);
    if (free >= length) return eye;
    // Never right on the pivot, where the view would have no direction.
    return pivot + dir * std::max(free - margin, std::min(0.6f, length));
}

float CameraClearance::outside(const zd::GameObject& object, vec3 direction, float wanted, float margin) {
    // The drawn shape as one box in the object's frame.
    const zd::mat4 toLocal = glm::inverse(object.transform().localToWorldMatrix());
    vec3 lo(1e30f), hi(-1e30f);
    auto visit = [&](const zd::GameObject& o, auto& self) -> void {
        if (!o.activeInHierarchy()) return;
        if (auto* r = o.getComponent<zd::MeshRenderer>(); r && r->mesh && !r->mesh->positions.empty()) {
            const zd::Bounds& b = r->mesh->bounds();
            const zd::mat4 m = toLocal * o.transform().localToWorldMatrix();
            for (int k = 0; k < 8; ++k) {
                const vec3 corner((k & 1) ? b.max.x : b.min.x, (k & 2) ? b.max.y : b.min.y, (k & 4) ? b.max.z : b.min.z);
                const vec3 p = vec3(m * zd::vec4(corner, 1));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
        for (const zd::Transform* c : o.transform().children()) self(c->gameObject(), self);
    };
    visit(object, visit);
    if (lo.x > hi.x) return wanted;
    lo -= vec3(margin);
    hi += vec3(margin);
    // Exit of the ray from the origin out through the box.
    const vec3 d = vec3(toLocal * zd::vec4(glm::normalize(direction), 0));
    float exit = 1e30f;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(d[k]) < 1e-8f) {
            if (0 < lo[k] || 0 > hi[k]) return wanted; // the origin is beside the box: nothing to leave
            continue;
        }
        exit = std::min(exit, std::max((lo[k]) / d[k], (hi[k]) / d[k]));
    }
    if (exit > 1e29f || exit < 0) return wanted;
    return std::max(wanted, exit);
}

} // namespace ZantorGames
