/*
 * Builds larger meshes out of simple pieces: place makes a transform, beam and revolveX make a
 * piece, and append copies a piece into a growing mesh. append does not mark its target as
 * changed, so whoever composes a mesh calls markChanged once after the last piece.
 */
#include "content/cars/MeshKit.h"

#include "platform/render/MeshBuilder.h"

namespace zd::content {

MeshPtr emptyMesh() { return std::make_shared<Mesh>(); }

// dst and src must be different meshes, because the loops reread src's sizes while dst grows. The
// matrix must be invertible for the normals; the inverse transpose keeps them square to the
// surface under uneven scaling. A source that has vertex colours gets them multiplied by color.
void append(Mesh& dst, const Mesh& src, const mat4& m, vec4 color) {
    const uint32_t base = uint32_t(dst.positions.size());
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    // A mirroring transform flips the winding; keep triangles facing out.
    const bool flip = glm::determinant(glm::mat3(m)) < 0;
    for (size_t i = 0; i < src.positions.size(); ++i) {
        dst.positions.push_back(vec3(m * vec4(src.positions[i], 1)));
        dst.normals.push_back(i < src.normals.size() ? glm::normalize(nm * src.normals[i]) : vec3(0, 1, 0));
        dst.uvs.push_back(i < src.uvs.size() ? src.uvs[i] : vec2(0));
        dst.colors.push_back(i < src.colors.size() ? src.colors[i] * color : color);
    }
    for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
        dst.indices.push_back(base + src.indices[i]);
        dst.indices.push_back(base + src.indices[flip ? i + 2 : i + 1]);
        dst.indices.push_back(base + src.indices[flip ? i + 1 : i + 2]);
    }
}

MeshPtr beam(vec3 a, vec3 b, float width, float thickness, vec3 side) {
    vec3 along = b - a;
    float length = glm::length(along);
    vec3 z = along / std::max(length, 1e-5f);
    // Only the part of side at right angles to the beam counts, so a rough direction will do, but
    // one parallel to the beam leaves nothing to normalize.
    vec3 x = glm::normalize(side - z * glm::dot(side, z));
    vec3 y = glm::cross(z, x);
    mat4 m(vec4(x, 0), vec4(y, 0), vec4(z, 0), vec4((a + b) * 0.5f, 1));
    auto out = emptyMesh();
    append(*out, *meshes::box({width, thickness, length}), m);
    out->markChanged();
    return out;
}

MeshPtr revolveX(const std::vector<vec2>& outline, int segments) {
    auto m = emptyMesh();
    const int n = int(outline.size());
    // One ring more than segments: the last lies on the first but carries u = 1, so the texture
    // does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
        float a = glm::two_pi<float>() * float(s) / float(segments);
        float c = std::cos(a), sn = std::sin(a);
        for (int i = 0; i < n; ++i) {
            m->positions.push_back({outline[i].x, outline[i].y * c, outline[i].y * sn});
            m->uvs.push_back({float(s) / float(segments), float(i) / float(std::max(n - 1, 1))});
        }
    }
    for (int s = 0; s < segments; ++s)
        for (int i = 0; i + 1 < n; ++i) {
            // The order of the outline decides which side faces out. Where x falls from point to
            // point the triangles face away from the axis, where x rises they face towards it.
            uint32_t a = uint32_t(s * n + i), b = a + uint32_t(n);
            m->indices.insert(m->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    m->normals.assign(m->positions.size(), vec3(0));
    m->recalculateNormals();
    m->markChanged();
    return m;
}

mat4 place(vec3 position, vec3 e, vec3 scale) {
    mat4 m = glm::translate(mat4(1), position);
    m = m * glm::mat4_cast(eulerDegrees(e));
    return glm::scale(m, scale);
}

} // namespace zd::content
