// Shapes a world's ground: noise layers, dunes, the arena bowl and the rising
// border from the terrain recipe, then flat pads under buildings, ramps and ice.
#pragma once

#include "content/worlds/HeightGrid.h"
#include "content/worlds/WorldDescription.h"

namespace ZantorGames {

class TerrainShaper {
public:
    /// The natural ground of the recipe.
    static HeightGrid generate(const TerrainDesc& terrain, uint32_t seed);
    /// Levels a disc (to its own height or to the ground at its centre) and blends its rim.
    static void flatten(HeightGrid& grid, const FlatDesc& flat);
};

} // namespace ZantorGames
