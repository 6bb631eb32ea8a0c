#include "content/worlds/TerrainMeshes.h"

#include "content/worlds/Noise.h"

#include <algorithm>

namespace ZantorGames {

using zd::vec3;
using zd::vec4;

namespace {

vec4 byHeight(const std::vector<ColorStop>& stops, float h) {
    if (stops.empty()) return vec4(0.5f, 0.55f, 0.4f, 1);
    if (h <= stops.front().height) return stops.front().color;
    for (size_t k = 1; k < stops.size(); ++k)
        if (h <= stops[k].height) {
            const float t = (h - stops[k - 1].height) / std::max(1e-3f, stops[k].height - stops[k - 1].height);
            return glm::mix(stops[k - 1].color, stops[k].color, t);
        }
    return stops.back().color;
}

} // namespace

vec4 TerrainMeshes::colorAt(const HeightGrid& grid, const TerrainDesc& t, int i, int j) {
    const vec3 n = grid.normalAt(i, j);
    vec4 c = byHeight(t.colors, grid.at(i, j));
    const float slope = 1 - n.y;
    const float rock = std::clamp((slope - t.slopeStart) / std::max(1e-3f, t.slopeEnd - t.slopeStart), 0.0f, 1.0f);
    return glm::mix(c, t.slopeColor, rock);
}

namespace {

struct ChunkArea {
    int i0, j0, w, h; ///< first sample and size in cells
};

/// One resolution of one chunk: samples `step` cells apart, plus a skirt hanging from its border.
zd::MeshPtr chunkMesh(const HeightGrid& grid, const TerrainDesc& t, const RoadNetwork& roads, const Noise& noise,
                      ChunkArea a, int step) {
    auto mesh = std::make_shared<zd::Mesh>();
    const int cols = a.w / step, rows = a.h / step;
    auto vertex = [&](int i, int j, float drop) {
        const zd::vec2 p = grid.worldOf(i, j);
        mesh->positions.push_back(vec3(p.x, grid.at(i, j) - drop, p.y));
        mesh->normals.push_back(grid.normalAt(i, j));
        mesh->uvs.push_back(p / 8.0f);
        vec4 c = TerrainMeshes::colorAt(grid, t, i, j);
        // Two scales of mottling keep large flat areas from looking painted.
        const float m = noise.fractal(p.x * 0.02f, p.y * 0.02f, 3, 2.0f, 0.5f) * 0.7f + noise.at(p.x * 0.25f, p.y * 0.25f) * 0.3f;
        c = vec4(glm::clamp(vec3(c) * (1 + t.colorNoise * 2 * m), 0.0f, 1.0f), 1);
        const float edge = roads.edgeDistance(p.x, p.y);
        if (edge < 4) c = vec4(vec3(c) * (0.78f + 0.055f * std::max(0.0f, edge)), 1);
        mesh->colors.push_back(c);
    };
    for (int r = 0; r <= rows; ++r)
        for (int q = 0; q <= cols; ++q) vertex(a.i0 + q * step, a.j0 + r * step, 0);
    const uint32_t stride = uint32_t(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int q = 0; q < cols; ++q) {
            const uint32_t v00 = uint32_t(r) * stride + uint32_t(q), v10 = v00 + 1;
            const uint32_t v01 = v00 + stride, v11 = v01 + 1;
            // Split along (1,0)-(0,1) like the physics height field; faces point up.
            mesh->indices.insert(mesh->indices.end(), {v00, v01, v10, v10, v01, v11});
        }
    // The skirt: the border loop again, a few metres lower, joined to the border by a wall.
    std::vector<uint32_t> border;
    for (int q = 0; q < cols; ++q) border.push_back(uint32_t(q));
    for (int r = 0; r < rows; ++r) border.push_back(uint32_t(r) * stride + uint32_t(cols));
    for (int q = cols; q > 0; --q) border.push_back(uint32_t(rows) * stride + uint32_t(q));
    for (int r = rows; r > 0; --r) border.push_back(uint32_t(r) * stride);
    const uint32_t first = uint32_t(mesh->positions.size());
    for (uint32_t b : border) {
        mesh->positions.push_back(mesh->positions[b] - vec3(0, 3, 0));
        mesh->normals.push_back(mesh->normals[b]);
        mesh->uvs.push_back(mesh->uvs[b]);
        mesh->colors.push_back(mesh->colors[b]);
    }
    const uint32_t n = uint32_t(border.size());
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t a0 = border[k], a1 = border[(k + 1) % n], b0 = first + k, b1 = first + (k + 1) % n;
        // The border runs toward +X along the near edge, so this order makes the walls face outward.
        mesh->indices.insert(mesh->indices.end(), {a0, a1, b0, a1, b1, b0});
    }
    mesh->markChanged();
    return mesh;
}

} // namespace

std::vector<TerrainChunk> TerrainMeshes::build(const HeightGrid& grid, const TerrainDesc& t, const RoadNetwork& roads,
                                               uint32_t seed, int cellsPerChunk) {
    std::vector<TerrainChunk> chunks;
    const Noise noise(seed ^ 0x9e3779b9u);
    const int cells = grid.samples() - 1;
    for (int cj = 0; cj < cells; cj += cellsPerChunk)
        for (int ci = 0; ci < cells; ci += cellsPerChunk) {
            const ChunkArea a{ci, cj, std::min(cellsPerChunk, cells - ci), std::min(cellsPerChunk, cells - cj)};
            // A coarse grid would cut through the road strips, which follow the fine one.
            bool road = false;
            for (int j = a.j0; j <= a.j0 + a.h && !road; ++j)
                for (int i = a.i0; i <= a.i0 + a.w && !road; ++i) {
                    const zd::vec2 p = grid.worldOf(i, j);
                    road = roads.edgeDistance(p.x, p.y) < 4;
                }
            const bool even = a.w % 2 == 0 && a.h % 2 == 0 && !road;
            TerrainChunk c;
            c.fine = chunkMesh(grid, t, roads, noise, a, 1);
            c.coarse = even ? chunkMesh(grid, t, roads, noise, a, 2) : c.fine;
            c.centre = c.fine->bounds().center();
            chunks.push_back(c);
        }
    return chunks;
}

} // namespace ZantorGames
