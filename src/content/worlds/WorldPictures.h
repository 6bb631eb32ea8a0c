// The pictures of the open worlds on the garage's world chooser ("UI/Worlds/<name>"):
// painted from each world's own file, a view from its start along its road, so a
// picture looks like the place it opens. Each is painted the first time it is shown.
#pragma once

#include <filesystem>

namespace zd {
class ResourceStore;
}

namespace ZantorGames {

/// Registers "UI/Worlds/<name>" for the six open worlds and the arena.
void registerWorldPictures(zd::ResourceStore& resources, const std::filesystem::path& assetDir);

} // namespace ZantorGames
