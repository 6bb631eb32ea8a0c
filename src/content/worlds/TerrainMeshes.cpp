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

std::vector<TerrainChunk> TerrainMeshes::build(const HeightGrid& grid, const TerrainDesc& t, const RoadNetwork& roads,
                                               uint32_t seed, int cellsPerChunk) {
    std::vector<TerrainChunk> chunks;
    const Noise noise(seed ^ 0x9e3779b9u);
    const int cells = grid.samples() - 1;
    for (int cj = 0; cj < cells; cj += cellsPerChunk)
        for (int ci = 0; ci < cells; ci += cellsPerChunk) {
            const int w = std::min(cellsPerChunk, cells - ci), h = std::min(cellsPerChunk, cells - cj);
            auto mesh = std::make_shared<zd::Mesh>();
            for (int j = cj; j <= cj + h; ++j)
                for (int i = ci; i <= ci + w; ++i) {
                    const zd::vec2 p = grid.worldOf(i, j);
                    mesh->positions.push_back(vec3(p.x, grid.at(i, j), p.y));
                    mesh->normals.push_back(grid.normalAt(i, j));
                    mesh->uvs.push_back(p / 8.0f);
                    vec4 c = colorAt(grid, t, i, j);
                    // Two scales of mottling keep large flat areas from looking painted.
                    const float m = noise.fractal(p.x * 0.02f, p.y * 0.02f, 3, 2.0f, 0.5f) * 0.7f +
                                    noise.at(p.x * 0.25f, p.y * 0.25f) * 0.3f;
                    c = vec4(glm::clamp(vec3(c) * (1 + t.colorNoise * 2 * m), 0.0f, 1.0f), 1);
                    const float edge = roads.edgeDistance(p.x, p.y);
                    if (edge < 4) c = vec4(vec3(c) * (0.78f + 0.055f * std::max(0.0f, edge)), 1);
                    mesh->colors.push_back(c);
                }
            const uint32_t stride = uint32_t(w + 1);
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) {
                    const uint32_t v00 = uint32_t(j) * stride + uint32_t(i), v10 = v00 + 1;
                    const uint32_t v01 = v00 + stride, v11 = v01 + 1;
                    // Split along (1,0)-(0,1) like the physics height field; faces point up.
                    mesh->indices.insert(mesh->indices.end(), {v00, v01, v10, v10, v01, v11});
                }
            mesh->markChanged();
            chunks.push_back({mesh});
        }
    return chunks;
}

} // namespace ZantorGames
