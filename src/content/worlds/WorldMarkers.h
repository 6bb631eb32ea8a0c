// The tagged objects other subsystems look for in a world: the start marker, repair
// points, police positions, the repair-item holder, contract positions, the camera's
// opening flight, and in the arena its barrier ring, start pads and robot spawn points.
#pragma once

#include "content/worlds/HeightGrid.h"
#include "content/worlds/PropFactory.h"
#include "content/worlds/WorldDescription.h"
#include "platform/core/GameObject.h"

namespace ZantorGames {

class WorldMarkers {
public:
    /// Builds the markers under `root` and runs the world hooks on them.
    static void build(const WorldDescription& world, const HeightGrid& ground, const PropFactory& factory,
                      zd::GameObject* root);
};

} // namespace ZantorGames
