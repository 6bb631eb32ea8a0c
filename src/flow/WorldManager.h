// Keeper of the current main scene for the whole process. Every change of main
// scene goes through loadPreloader: the small PreLoader scene replaces the
// current one, then loads the target; open worlds load on top of the Game scene.
#pragma once

#include "data/Enums.h"
#include "platform/core/AsyncOperation.h"

#include <memory>
#include <string_view>

namespace ZantorGames {

class WorldManager {
public:
    using Operation = std::shared_ptr<zd::AsyncOperation>;

    /// Created on first use from the name of the engine's active scene.
    static WorldManager& instance();
    /// Forgets the manager (a new engine, tests).
    static void resetInstance();

    Enums::MainWorlds currentMainWorld() const { return _currentMainWorld; }
    Enums::MainWorlds nextWorld = Enums::MainWorlds::ChooseCharacter;

    /// Replaces every loaded scene; none (and nothing happens) when `world` is already current.
    Operation loadMainWorld(Enums::MainWorlds world);
    Operation loadGameWorld(Enums::GameWorlds world);
    bool isGameWorldLoaded(Enums::GameWorlds world) const;
    void setActiveScene(Enums::GameWorlds world);
    bool isWorldActive(Enums::MainWorlds world) const;
    void reloadCurrentWorld();
    Operation loadNextWorld();
    /// The only way the game changes main scene.
    Operation loadPreloader(Enums::MainWorlds world, bool isWithAd, std::string_view adId);

private:
    WorldManager();
    Enums::MainWorlds _currentMainWorld = Enums::MainWorlds::ChooseCharacter;
};

/// Case-insensitive parse of a scene name as a main scene.
std::optional<Enums::MainWorlds> parseMainWorld(std::string_view sceneName);

} // namespace ZantorGames
