// A world's sky, fog, ambient light and sun, from its description.
#pragma once

#include "content/worlds/WorldDescription.h"
#include "platform/core/GameObject.h"

namespace ZantorGames {

class WorldLook {
public:
    /// Sets the scene-wide render settings and adds the sun under `root`.
    static void apply(const LookDesc& look, zd::GameObject* root);
};

} // namespace ZantorGames
