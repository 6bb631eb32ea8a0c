// The open worlds and the arena as scenes: each name is registered with a builder
// that reads assets/worlds/<name>.json and builds it over a few frames.
#pragma once

#include "platform/core/Result.h"
#include "platform/core/SceneManager.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace ZantorGames {

inline constexpr std::array<std::string_view, 7> kWorldSceneNames = {
    "Desert", "Ruins", "WinterLand", "Military", "RailwayStation", "Mountains", "Arena"};

/// Registers (or replaces) the seven world scenes; their files are read from `assetDir`/worlds.
void registerWorldScenes(zd::SceneManager& scenes, const std::filesystem::path& assetDir);
/// The same with the assets folder the build was configured with.
void registerWorldScenes(zd::SceneManager& scenes);

/// Reads every world file under `assetDir`, so broken content stops the game at start
/// instead of when a session opens that world; the error names the file and the field.
zd::Result<void> checkWorldFiles(const std::filesystem::path& assetDir);

/// The file of a world scene.
std::filesystem::path worldFile(const std::filesystem::path& assetDir, std::string_view name);

} // namespace ZantorGames
