/*
 * Keeps a pointer to the map that woke last; a destroyed map clears it unless a newer one has
 * taken over.
 */
#include "content/worlds/RoadMap.h"

namespace ZantorGames {
namespace {
RoadMap* gCurrent = nullptr;
}

RoadMap* RoadMap::current() { return gCurrent; }
void RoadMap::awake() { gCurrent = this; }
void RoadMap::onDestroy() {
    if (gCurrent == this) gCurrent = nullptr;
}

} // namespace ZantorGames
