// The pursuit's level table of every car (how long each level lasts and what
// passing it pays) and the open world of each difficulty.
#pragma once

#include "data/Enums.h"
#include "data/SingletonDataAsset.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZantorGames {

struct PursuitLevel {
    /// Seconds: levelTimes[n] is the length of level n (MaxLevel + 1 entries).
    std::vector<float> levelTimes;
    /// Money paid when level n is passed (MaxLevel entries).
    std::vector<int> moneyBonuses;
};

struct CarPursuitLevel {
    /// An Enums::Cars member's name.
    std::string carName;
    PursuitLevel level;
};

class PursuitLevelData : public SingletonDataAsset<PursuitLevelData> {
public:
    static constexpr const char* assetName = "PursuitLevelData";

    std::vector<CarPursuitLevel> levels;
    /// Indexed by Enums::PursuitType.
    std::vector<Enums::GameWorlds> worlds;

    /// Highest level number (6).
    static int MaxLevel();
    static void setMaxLevel(int level);

    /// The table of the first entry with exactly this car name; nullptr when none.
    const PursuitLevel* operator[](std::string_view carName) const;
    /// The world of a difficulty; Desert (with an error) for an index without one.
    Enums::GameWorlds getWorld(int index) const;

private:
    static int& maxLevel();
};

} // namespace ZantorGames
