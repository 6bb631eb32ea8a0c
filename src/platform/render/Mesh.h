// Triangle mesh on the CPU: positions, normals, texture coordinates, optional
// vertex colours and 32-bit indices. Renderers upload it and re-upload after markChanged().
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zd {

struct Bounds {
    vec3 min{0};
    vec3 max{0};
    vec3 center() const { return (min + max) * 0.5f; }
    vec3 extents() const { return (max - min) * 0.5f; }
};

class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<vec3> positions;
    std::vector<vec3> normals;
    std::vector<vec2> uvs;
    std::vector<vec4> colors; ///< empty: white
    std::vector<uint32_t> indices;

    /// Recomputes bounds and bumps the version so renderers upload again.
    void markChanged();
    const Bounds& bounds() const { return _bounds; }
    float boundingRadius() const { return _radius; }
    uint64_t id() const { return _id; }
    uint32_t version() const { return _version; }
    size_t triangleCount() const { return indices.size() / 3; }
    /// Smooth normals from the triangles (area weighted).
    void recalculateNormals();

private:
    uint64_t _id;
    uint32_t _version = 0;
    Bounds _bounds;
    float _radius = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace zd
