/*
 * Looks up pursuit settings by car name and worlds by difficulty index, and holds one maximum
 * level shared by the whole process.
 */
#include "data/PursuitLevelData.h"

#include "platform/core/Log.h"

namespace ZantorGames {

int& PursuitLevelData::maxLevel() {
    static int level = 6;
    return level;
}

int PursuitLevelData::MaxLevel() { return maxLevel(); }
void PursuitLevelData::setMaxLevel(int level) { maxLevel() = level; }

// The first entry wins when a name occurs twice. The pointer leads into levels, so changing that
// list can invalidate it.
const PursuitLevel* PursuitLevelData::operator[](std::string_view carName) const {
    for (const auto& entry : levels)
        if (entry.carName == carName) return &entry.level;
    return nullptr;
}

Enums::GameWorlds PursuitLevelData::getWorld(int index) const {
    if (index < 0 || index >= static_cast<int>(worlds.size())) {
        zd::log::error("PursuitLevelData: no world for difficulty {}", index);
        return Enums::GameWorlds::Desert;
    }
    return worlds[static_cast<size_t>(index)];
}

} // namespace ZantorGames
