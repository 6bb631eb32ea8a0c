/*
 * Ties each mesh to an id it holds until destruction, and derives bounds and normals from the
 * public arrays, which callers fill before calling markChanged().
 */
#include "platform/render/Mesh.h"

#include "platform/render/GpuReleaseQueue.h"

namespace zd {

Mesh::Mesh() : _id(GpuReleaseQueue::newId()) {}
Mesh::~Mesh() { GpuReleaseQueue::release(_id); }

void Mesh::markChanged() {
    ++_version;
    if (positions.empty()) {
        _bounds = {};
        _radius = 0;
        return;
    }
    _bounds.min = _bounds.max = positions[0];
    for (const vec3& p : positions) {
        _bounds.min = glm::min(_bounds.min, p);
        _bounds.max = glm::max(_bounds.max, p);
    }
    // Half the box diagonal, measured from the box centre and not from the origin.
    _radius = glm::length(_bounds.extents());
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Left unnormalised: its length is twice the triangle's area, so larger triangles weigh
        // more.
        vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (vec3& n : normals) {
        float len = glm::length(n);
        n = len > 1e-12f ? n / len : axis::up;
    }
}

} // namespace zd
