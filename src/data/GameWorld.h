// One open world offered by the free-roam page: which world, the name shown and
// the picture's resource path.
#pragma once

#include "data/Enums.h"

#include <string>

namespace ZantorGames {

struct GameWorld {
    Enums::GameWorlds world = Enums::GameWorlds::Desert;
    std::string showName;
    /// Resource path of the page's picture.
    std::string sprite;
};

} // namespace ZantorGames
