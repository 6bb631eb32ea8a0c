// Procedural shapes for props, cars and worlds (there is no imported art).
// Every builder returns a mesh centred on the origin unless it says otherwise,
// with outward normals and triangles wound so their cross product points out.
#pragma once

#include "platform/render/Mesh.h"

#include <functional>
#include <vector>

namespace zd::meshes {

MeshPtr box(vec3 size);
/// A box whose edges are rounded with `radius` (clamped to half the smallest side).
MeshPtr roundedBox(vec3 size, float radius, int segments = 4);
/// Along Y, centred; `segments` around.
MeshPtr cylinder(float radius, float height, int segments = 24);
/// Flat disc in the XZ plane facing +Y.
MeshPtr disc(float radius, int segments = 24);
MeshPtr sphere(float radius, int segments = 24, int rings = 16);
/// Along Y; total height includes both caps.
MeshPtr capsule(float radius, float height, int segments = 16, int rings = 8);
/// Ring around Y: `majorRadius` to the tube centre, `minorRadius` of the tube.
MeshPtr torus(float majorRadius, float minorRadius, int segments = 32, int sides = 12);
/// A closed 2-D outline (counter-clockwise in XY) extruded along Z from -depth/2 to +depth/2, capped.
MeshPtr extrude(const std::vector<vec2>& outline, float depth);
/// Grid of `cols` x `rows` vertices over size.x by size.z, heights from `height(u, v)` (0..1 each) times size.y.
/// The corner (0, 0) sits at the origin; vertex colours from `color(height01)` when given.
MeshPtr heightField(int cols, int rows, vec3 size, const std::function<float(float, float)>& height,
                    const std::function<vec4(float)>& color = {});
/// A quad in the XZ plane facing +Y.
MeshPtr plane(vec2 size);

} // namespace zd::meshes
