// Registers the game's data assets in the resource store under their paths
// ("CarsData/G63", "GameData", "ColorHolders/G63/Body", ...), reading the content
// files under the assets folder, and starts the data layer of the game.
#pragma once

#include "platform/core/ResourceStore.h"
#include "platform/core/Result.h"

#include <filesystem>

namespace ZantorGames {

/// Reads and checks every content file; on the first problem registers nothing and
/// returns an error naming the file and the field.
zd::Result<void> registerDataAssets(zd::ResourceStore& resources, const std::filesystem::path& assetDir);

/// Start-up of the data layer, once the save store is set: registers the data assets
/// and creates the player's profile (which records the first run). On an error nothing
/// is created; the caller reports it.
zd::Result<void> startPlayerData(zd::ResourceStore& resources, const std::filesystem::path& assetDir);

} // namespace ZantorGames
