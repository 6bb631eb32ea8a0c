/*
 * Stores copies as local matrices and, while enabled, lists the component for drawing; the
 * destructor also unlists it, so no dangling pointer stays behind.
 */
#include "platform/render/InstancedMesh.h"

#include "platform/render/ComponentList.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace zd {

InstancedMesh::~InstancedMesh() { ComponentList<InstancedMesh>::remove(this); }

void InstancedMesh::add(vec3 position, quat rotation, vec3 scale) {
    // Read right to left: scale first, then rotate, then move, so the scale follows the mesh's own
    // axes.
    instances.push_back(glm::translate(mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(mat4(1), scale));
}

void InstancedMesh::updateBounds() {
    _radius = 0;
    if (!mesh || instances.empty()) return;
    const vec3 local = mesh->bounds().center();
    vec3 lo(1e30f), hi(-1e30f);
    float reach = 0;
    for (const mat4& m : instances) {
        const vec3 c = vec3(m * vec4(local, 1));
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
        // The longest column is the largest axis scale, which keeps the sphere big enough under
        // uneven scaling.
        const float s = std::max({glm::length(vec3(m[0])), glm::length(vec3(m[1])), glm::length(vec3(m[2]))});
        reach = std::max(reach, mesh->boundingRadius() * s);
    }
    _centre = (lo + hi) * 0.5f;
    // Centres from x = -10 to 10 with a reach of 2 give a radius of 12.
    _radius = glm::length(hi - lo) * 0.5f + reach;
}

void InstancedMesh::onEnable() { ComponentList<InstancedMesh>::add(this); }
void InstancedMesh::onDisable() { ComponentList<InstancedMesh>::remove(this); }

} // namespace zd
