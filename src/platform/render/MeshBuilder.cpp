/*
 * Generates meshes in code: each shape pushes vertices into a local Builder, then joins them by
 * index through grid(), quad() or tri(). Vertices must go in before the triangles that use them,
 * since tri() reads their positions and normals to drop slivers and pick the winding. done() comes
 * last, because it computes the bounds from the finished positions. Vertices are repeated where a
 * normal or texture coordinate has to jump, as at hard edges and seams. Sphere and capsule share
 * roundShape(), and extrude() gets its caps from triangulate().
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace zd::meshes {
namespace {

constexpr float kPi = 3.14159265358979f;

// Collects vertices and orients every triangle so its winding agrees with the
// normals: the builders below then never have to think about handedness.
struct Builder {
    MeshPtr mesh = std::make_shared<Mesh>();

    uint32_t vertex(vec3 p, vec3 n, vec2 uv) {
        mesh->positions.push_back(p);
        mesh->normals.push_back(n);
        mesh->uvs.push_back(uv);
        return uint32_t(mesh->positions.size() - 1);
    }
    void tri(uint32_t a, uint32_t b, uint32_t c) {
        auto& P = mesh->positions;
        auto& N = mesh->normals;
        vec3 face = glm::cross(P[b] - P[a], P[c] - P[a]);
        if (glm::dot(face, face) < 1e-20f) return; // degenerate (sphere poles)
        // A negative dot product means the face looks against its normals, and swapping two
        // corners flips it. The +X face of box() runs along Z and then Y, whose cross product
        // points to -X, so its triangles are swapped.
        if (glm::dot(face, N[a] + N[b] + N[c]) < 0) std::swap(b, c);
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    }
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    /// A (cols+1) x (rows+1) vertex grid already pushed from `first`, row-major.
    void grid(uint32_t first, int cols, int rows) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // A row holds cols + 1 vertices, one more than its cells. With first 0 and cols 1,
                // the first cell is quad(0, 1, 3, 2), which goes round the edge as quad() needs.
                uint32_t i = first + uint32_t(r * (cols + 1) + c);
                quad(i, i + 1, i + uint32_t(cols) + 2, i + uint32_t(cols) + 1);
            }
    }
    MeshPtr done() {
        mesh->markChanged();
        return mesh;
    }
};

// The six faces of a cube: normal and the two in-plane axes.
struct Face {
    vec3 n, u, v;
};
constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

} // namespace

MeshPtr box(vec3 size) {
    Builder b;
    vec3 h = size * 0.5f;
    for (const Face& f : kFaces) {
        uint32_t first = uint32_t(b.mesh->positions.size());
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                float su = i ? 1.f : -1.f, sv = j ? 1.f : -1.f;
                // Scales the cube corner per component: for size (2, 4, 6) the first +X corner is
                // (1, -1, -1) * (1, 2, 3) = (1, -2, -3).
                b.vertex((f.n + f.u * su + f.v * sv) * h, f.n, vec2(i, j));
            }
        b.grid(first, 1, 1);
    }
    return b.done();
}

MeshPtr roundedBox(vec3 size, float radius, int segments) {
    vec3 h = size * 0.5f;
    float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    // With no radius, p - c below would be a zero vector on the flat faces and could not be
    // normalised.
    if (r <= 1e-5f) return box(size);
    segments = std::max(1, segments);
    vec3 inner = h - vec3(r);
    // Grid coordinates per axis: the flat middle plus edge bands spaced so the
    // projected points step by equal angles around the rounded edge.
    auto coords = [&](float in) {
        std::vector<float> c;
        // The tangent reaches 1 at 45 degrees, where the neighbouring face takes over. With in =
        // 0.5, r = 0.5 and one segment the list is -1, -0.5, 0.5, 1.
        for (int k = segments; k >= 1; --k) c.push_back(-in - r * std::tan(k * kPi / 4 / segments));
        c.push_back(-in);
        c.push_back(in);
        for (int k = 1; k <= segments; ++k) c.push_back(in + r * std::tan(k * kPi / 4 / segments));
        return c;
    };
    Builder b;
    for (const Face& f : kFaces) {
        auto cu = coords(glm::dot(glm::abs(f.u), inner));
        auto cv = coords(glm::dot(glm::abs(f.v), inner));
        float planeDist = glm::dot(glm::abs(f.n), inner) + r;
        uint32_t first = uint32_t(b.mesh->positions.size());
        for (size_t j = 0; j < cv.size(); ++j)
            for (size_t i = 0; i < cu.size(); ++i) {
                vec3 p = f.n * planeDist + f.u * cu[i] + f.v * cv[j];
                // The nearest point of the inner box. Over the flat middle p differs from it only
                // along f.n, giving a flat normal; in the edge bands the difference leans outwards
                // and bends the surface.
                vec3 c = glm::clamp(p, -inner, inner);
                vec3 n = glm::normalize(p - c);
                b.vertex(c + n * r, n, vec2(float(i) / (cu.size() - 1), float(j) / (cv.size() - 1)));
            }
        b.grid(first, int(cu.size()) - 1, int(cv.size()) - 1);
    }
    return b.done();
}

MeshPtr cylinder(float radius, float height, int segments) {
    Builder b;
    segments = std::max(3, segments);
    float hh = height * 0.5f;
    uint32_t first = uint32_t(b.mesh->positions.size());
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i <= segments; ++i) {
            // The last column repeats the first one's place but carries u = 1, so the texture does
            // not run backwards across the closing cell.
            float a = 2 * kPi * i / segments;
            vec3 n(std::cos(a), 0, std::sin(a));
            b.vertex(n * radius + vec3(0, j ? hh : -hh, 0), n, vec2(float(i) / segments, float(j)));
        }
    b.grid(first, segments, 1);
    for (int cap = 0; cap < 2; ++cap) {
        vec3 n(0, cap ? 1.f : -1.f, 0);
        // The caps need their own rim vertices, because their normals point along Y while the
        // side's point outwards.
        uint32_t centre = b.vertex(n * hh, n, vec2(0.5f));
        uint32_t ring = uint32_t(b.mesh->positions.size());
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * kPi * i / segments;
            vec3 d(std::cos(a), 0, std::sin(a));
            b.vertex(d * radius + n * hh, n, vec2(0.5f) + vec2(d.x, d.z) * 0.5f);
        }
        for (int i = 0; i < segments; ++i) b.tri(centre, ring + i, ring + i + 1);
    }
    return b.done();
}

MeshPtr disc(float radius, int segments) {
    Builder b;
    segments = std::max(3, segments);
    uint32_t centre = b.vertex(vec3(0), axis::up, vec2(0.5f));
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * i / segments;
        vec3 d(std::cos(a), 0, std::sin(a));
        b.vertex(d * radius, axis::up, vec2(0.5f) + vec2(d.x, d.z) * 0.5f);
    }
    // The rim has segments + 1 vertices, so centre + 2 + i still exists for the last triangle.
    for (int i = 0; i < segments; ++i) b.tri(centre, centre + 1 + i, centre + 2 + i);
    return b.done();
}

namespace {
// UV sphere; the upper half is lifted by `stretch` and the lower half lowered (capsules).
MeshPtr roundShape(float radius, float stretch, int segments, int rings) {
    Builder b;
    segments = std::max(3, segments);
    rings = std::max(2, rings + (rings & 1)); // even, so the equator is a ring
    for (int j = 0; j <= rings; ++j) {
        float polar = kPi * j / rings; // 0 at the top
        float y = std::cos(polar), s = std::sin(polar);
        float lift = j <= rings / 2 ? stretch : -stretch;
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * kPi * i / segments;
            vec3 n(s * std::cos(a), y, s * std::sin(a));
            b.vertex(n * radius + vec3(0, lift, 0), n, vec2(float(i) / segments, 1 - float(j) / rings));
        }
        if (j == rings / 2 && stretch > 0) { // the equator twice: once for each half
            for (int i = 0; i <= segments; ++i) {
                float a = 2 * kPi * i / segments;
                vec3 n(std::cos(a), 0, std::sin(a));
                b.vertex(n * radius - vec3(0, stretch, 0), n, vec2(float(i) / segments, 0.5f));
            }
        }
    }
    // The doubled equator adds a row of cells, the straight wall: 8 rings with a stretch make 10
    // vertex rows and 9 cell rows.
    int rows = rings + (stretch > 0 ? 1 : 0);
    b.grid(0, segments, rows);
    return b.done();
}
} // namespace

MeshPtr sphere(float radius, int segments, int rings) { return roundShape(radius, 0, segments, rings); }

MeshPtr capsule(float radius, float height, int segments, int rings) {
    // The round ends take one radius each: radius 0.5 and height 3 give a stretch of 1 and a top
    // at y = 1.5. A height below twice the radius gives a plain sphere.
    return roundShape(radius, std::max(0.0f, height * 0.5f - radius), segments, rings);
}

MeshPtr torus(float majorRadius, float minorRadius, int segments, int sides) {
    Builder b;
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    for (int j = 0; j <= segments; ++j) {
        float a = 2 * kPi * j / segments;
        vec3 dir(std::cos(a), 0, std::sin(a));
        for (int i = 0; i <= sides; ++i) {
            float t = 2 * kPi * i / sides;
            // The angle t goes round the tube: 0 faces away from the ring's centre, a quarter turn
            // faces up.
            vec3 n = dir * std::cos(t) + axis::up * std::sin(t);
            b.vertex(dir * majorRadius + n * minorRadius, n, vec2(float(j) / segments, float(i) / sides));
        }
    }
    b.grid(0, sides, segments);
    return b.done();
}

namespace {
float cross2(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }

// Ear clipping of a simple counter-clockwise polygon: fine for the few dozen
// points of a car profile or a sign.
std::vector<uint32_t> triangulate(const std::vector<vec2>& pts) {
    std::vector<uint32_t> idx(pts.size()), out;
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = uint32_t(i);
    size_t guard = 0;
    // A round cuts off one corner, so 6 points take three rounds plus the final triangle, 4
    // triangles in all.
    while (idx.size() > 3 && guard++ < pts.size() * pts.size()) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            uint32_t a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
            // Zero is skipped too, so a point on a straight line is not cut off as an empty
            // triangle.
            if (cross2(pts[b] - pts[a], pts[c] - pts[b]) <= 0) continue; // reflex
            bool inside = false;
            for (uint32_t k : idx) {
                if (k == a || k == b || k == c) continue;
                vec2 p = pts[k];
                if (cross2(pts[b] - pts[a], p - pts[a]) > 0 && cross2(pts[c] - pts[b], p - pts[b]) > 0 &&
                    cross2(pts[a] - pts[c], p - pts[c]) > 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.insert(out.end(), {a, b, c});
            idx.erase(idx.begin() + long(i));
            clipped = true;
            break;
        }
        // Another pass over the same points would find no ear either, so the caller gets the
        // triangles cut so far.
        if (!clipped) break;
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}
} // namespace

MeshPtr extrude(const std::vector<vec2>& outlineIn, float depth) {
    Builder b;
    if (outlineIn.size() < 3) return b.done();
    std::vector<vec2> outline = outlineIn;
    float area = 0;
    // Sums to twice the signed area: the unit square gives 2 counter-clockwise and -2 clockwise.
    // The side normals and triangulate() both rely on counter-clockwise order, hence the reversal.
    for (size_t i = 0; i < outline.size(); ++i) area += cross2(outline[i], outline[(i + 1) % outline.size()]);
    if (area < 0) std::reverse(outline.begin(), outline.end());
    float hz = depth * 0.5f;
    size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        vec2 p0 = outline[i], p1 = outline[(i + 1) % n];
        vec2 e = p1 - p0;
        // The edge turned a quarter clockwise, which points out of a counter-clockwise outline: a
        // bottom edge (1, 0) gives (0, -1).
        vec3 nrm = glm::normalize(vec3(e.y, -e.x, 0));
        uint32_t a = b.vertex(vec3(p0, -hz), nrm, vec2(0, 0));
        uint32_t c = b.vertex(vec3(p1, -hz), nrm, vec2(1, 0));
        uint32_t d = b.vertex(vec3(p1, hz), nrm, vec2(1, 1));
        uint32_t e2 = b.vertex(vec3(p0, hz), nrm, vec2(0, 1));
        b.quad(a, c, d, e2);
    }
    // One triangulation serves both caps, shifted by each cap's first vertex; tri() reverses the
    // winding for the one facing -Z.
    auto tris = triangulate(outline);
    for (int cap = 0; cap < 2; ++cap) {
        vec3 nrm(0, 0, cap ? 1.f : -1.f);
        uint32_t first = uint32_t(b.mesh->positions.size());
        for (vec2 p : outline) b.vertex(vec3(p, cap ? hz : -hz), nrm, p);
        for (size_t t = 0; t + 2 < tris.size(); t += 3) b.tri(first + tris[t], first + tris[t + 1], first + tris[t + 2]);
    }
    return b.done();
}

MeshPtr heightField(int cols, int rows, vec3 size, const std::function<float(float, float)>& height,
                    const std::function<vec4(float)>& color) {
    Builder b;
    // At least two vertices per axis, so the divisions by cols - 1 and rows - 1 below never divide
    // by zero.
    cols = std::max(2, cols);
    rows = std::max(2, rows);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            float u = float(i) / (cols - 1), v = float(j) / (rows - 1);
            float h = height(u, v);
            // The up normal is provisional: tri() needs one to choose the winding, and
            // recalculateNormals() replaces it once the indices exist.
            b.vertex(vec3(u * size.x, h * size.y, v * size.z), axis::up, vec2(u, v));
            if (color) b.mesh->colors.push_back(color(h));
        }
    b.grid(0, cols - 1, rows - 1);
    b.mesh->recalculateNormals();
    return b.done();
}

MeshPtr plane(vec2 size) {
    Builder b;
    vec2 h = size * 0.5f;
    b.vertex(vec3(-h.x, 0, -h.y), axis::up, vec2(0, 0));
    b.vertex(vec3(h.x, 0, -h.y), axis::up, vec2(1, 0));
    b.vertex(vec3(h.x, 0, h.y), axis::up, vec2(1, 1));
    b.vertex(vec3(-h.x, 0, h.y), axis::up, vec2(0, 1));
    b.quad(0, 1, 2, 3);
    return b.done();
}

} // namespace zd::meshes
