// The destination arrow's shared data: the point it aims at and the arrow that
// registered itself.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ZantorGames {

class WaypointerScript;

class WayPointerDataScript {
public:
    /// The game's one arrow data.
    static WayPointerDataScript& instance();

    zd::vec3 target{0};
    zd::Ref<WaypointerScript> waypointer;

    void showWayPointer(zd::vec3 where);
    void hideWayPointer();
};

} // namespace ZantorGames
