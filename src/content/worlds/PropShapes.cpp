/*
 * Builds unit-sized meshes by name and keeps them in a cache, so a shape is built on first request
 * and shared afterwards. Cones and wedges are listed as loose faces and passed through faceted(),
 * which fixes their winding and gives them flat normals. The arch is an outline pulled along its
 * length, and the rest come straight from the mesh builder.
 */
#include "content/worlds/PropShapes.h"

#include "platform/render/MeshBuilder.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace ZantorGames {

using zd::vec3;

namespace {

/// Flat-shaded convex solid from its faces; each face is turned to face away from the centre.
zd::MeshPtr faceted(const std::vector<std::vector<vec3>>& faces, vec3 centre) {
    auto mesh = std::make_shared<zd::Mesh>();
    for (auto face : faces) {
        // The normal comes from the first three corners, so they must not lie in one line and the
        // face must be flat.
        vec3 n = glm::normalize(glm::cross(face[1] - face[0], face[2] - face[0]));
        vec3 mid(0);
        for (vec3 p : face) mid += p;
        mid /= float(face.size());
        // A normal pointing towards `centre` means the corners run the wrong way round. This works
        // as long as `centre` lies inside the solid; the face lists may then use either direction.
        if (glm::dot(n, mid - centre) < 0) {
            std::reverse(face.begin(), face.end());
            n = -n;
        }
        // Faces do not share vertices, so each keeps its own normal and the edges stay sharp.
        const uint32_t first = uint32_t(mesh->positions.size());
        for (vec3 p : face) {
            mesh->positions.push_back(p);
            mesh->normals.push_back(n);
            mesh->uvs.push_back(zd::vec2(p.x + p.z, p.y));
        }
        // A fan from the first corner: four corners give (0, 1, 2) and (0, 2, 3).
        for (uint32_t k = 1; k + 1 < face.size(); ++k)
            mesh->indices.insert(mesh->indices.end(), {first, first + k, first + k + 1});
    }
    mesh->markChanged();
    return mesh;
}

zd::MeshPtr cone(int segments) {
    std::vector<std::vector<vec3>> faces;
    std::vector<vec3> base;
    const vec3 apex(0, 0.5f, 0);
    for (int s = 0; s < segments; ++s) {
        const float a0 = 6.2831853f * float(s) / float(segments), a1 = 6.2831853f * float(s + 1) / float(segments);
        const vec3 p0(0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)), p1(0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1));
        faces.push_back({p0, p1, apex});
        base.push_back(p0);
    }
    // The base is a single polygon, which faceted() turns to face down.
    faces.push_back(base);
    return faceted(faces, vec3(0, -0.25f, 0));
}

zd::MeshPtr wedge() {
    // The base lies at y = 0 rather than -0.5; PropFactory::spawn() allows for this when it fits a
    // collider.
    const vec3 a(-0.5f, 0, -0.5f), b(0.5f, 0, -0.5f), c(0.5f, 0, 0.5f), d(-0.5f, 0, 0.5f);
    const vec3 e(0.5f, 1, 0.5f), f(-0.5f, 1, 0.5f);
    return faceted({{a, b, c, d}, {a, b, e, f}, {d, c, e, f}, {a, d, f}, {b, c, e}}, vec3(0, 0.3f, 0.15f));
}

zd::MeshPtr arch(int segments) {
    std::vector<zd::vec2> outline;
    for (int s = 0; s <= segments; ++s) {
        const float a = 3.14159265f * float(s) / float(segments);
        // Half an ellipse from (0.5, -0.5) over the top at (0, 0.5) to (-0.5, -0.5), filling the
        // unit square's width and height.
        outline.push_back(zd::vec2(0.5f * std::cos(a), -0.5f + std::sin(a)));
    }
    return zd::meshes::extrude(outline, 1.0f);
}

} // namespace

zd::MeshPtr PropShapes::get(std::string_view shape) {
    // std::less<> lets a string_view be looked up without building a string. The meshes are
    // shared, so editing one changes every prop that uses it.
    static std::map<std::string, zd::MeshPtr, std::less<>> cache;
    if (auto it = cache.find(shape); it != cache.end()) return it->second;
    zd::MeshPtr m;
    if (shape == "roundedBox") m = zd::meshes::roundedBox(vec3(1), 0.12f, 2);
    else if (shape == "cylinder") m = zd::meshes::cylinder(0.5f, 1, 14);
    else if (shape == "cone") m = cone(9);
    else if (shape == "sphere") m = zd::meshes::sphere(0.5f, 12, 8);
    // Few-sided stand-ins for clutter drawn by the thousand: a rough ball, a three-sided blade.
    else if (shape == "blob") m = zd::meshes::sphere(0.5f, 7, 5);
    else if (shape == "blade") m = cone(3);
    else if (shape == "wedge") m = wedge();
    else if (shape == "arch") m = arch(12);
    else m = zd::meshes::box(vec3(1));
    cache.emplace(std::string(shape), m);
    return m;
}

} // namespace ZantorGames
