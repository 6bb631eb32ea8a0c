// Cuts the ground into square mesh chunks (so the renderer can cull what is far or
// behind) coloured by height, slope and a little noise, with road shoulders darkened.
// Each chunk comes at two resolutions, with skirts that hide the seams between them.
#pragma once

#include "content/worlds/HeightGrid.h"
#include "content/worlds/RoadNetwork.h"
#include "content/worlds/WorldDescription.h"
#include "platform/render/Mesh.h"

#include <vector>

namespace ZantorGames {

struct TerrainChunk {
    zd::MeshPtr fine;   ///< every grid sample, in world coordinates
    zd::MeshPtr coarse; ///< every other sample, for the distance
    zd::vec3 centre{0};
};

class TerrainMeshes {
public:
    /// `cellsPerChunk` grid cells along each side of a chunk.
    static std::vector<TerrainChunk> build(const HeightGrid& grid, const TerrainDesc& terrain,
                                           const RoadNetwork& roads, uint32_t seed, int cellsPerChunk = 32);
    /// The ground colour at a sample (also used for props that should blend in).
    static zd::vec4 colorAt(const HeightGrid& grid, const TerrainDesc& terrain, int i, int j);
};

} // namespace ZantorGames
