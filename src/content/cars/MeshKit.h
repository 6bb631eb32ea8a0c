// Small helpers for composing procedural meshes: merge pieces under a transform
// with a vertex colour, beams between two points, and solids of revolution.
#pragma once

#include "platform/render/Mesh.h"

#include <vector>

namespace zd::content {

/// Appends `src` to `dst` moved by `m`, every vertex coloured `color`.
void append(Mesh& dst, const Mesh& src, const mat4& m, vec4 color = vec4(1));
/// A box from `a` to `b`, `width` wide across `side` and `thickness` along the rest.
MeshPtr beam(vec3 a, vec3 b, float width, float thickness, vec3 side);
/// Revolves an outline of (x, radius) points around the X axis; closed ring of `segments`.
MeshPtr revolveX(const std::vector<vec2>& outline, int segments);
/// Placement helper: translate * rotate (degrees about X, Y, Z) * scale.
mat4 place(vec3 position, vec3 eulerDegrees = vec3(0), vec3 scale = vec3(1));
MeshPtr emptyMesh();

} // namespace zd::content
