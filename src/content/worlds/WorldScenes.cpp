#include "content/worlds/WorldScenes.h"

#include "content/worlds/WorldBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ZantorGames {

namespace {

/// When a world file cannot be read the session would wait for a start marker forever;
/// a plain lit floor with one keeps the game going and the error in the log.
void fallbackWorld(const std::string& name) {
    WorldDescription w;
    w.name = name;
    w.terrain.size = 256;
    w.terrain.edgeHeight = 0;
    w.markers.hasStart = true;
    for (const char* m : {"ramp", "marker", "ice", "barrier", "platform"}) w.materials.push_back({m});
    WorldBuilder(std::move(w)).buildAll();
}

} // namespace

std::filesystem::path worldFile(const std::filesystem::path& assetDir, std::string_view name) {
    return assetDir / "worlds" / (std::string(name) + ".json");
}

void registerWorldScenes(zd::SceneManager& scenes, const std::filesystem::path& assetDir) {
    for (std::string_view name : kWorldSceneNames) {
        const std::filesystem::path file = worldFile(assetDir, name);
        scenes.registerScene(std::string(name), [file, name = std::string(name)](zd::SceneBuild& build) {
            auto world = readWorldDescription(file);
            if (!world) {
                zd::log::error("World {}: {}", name, world.error());
                fallbackWorld(name);
                return;
            }
            WorldBuilder::addStages(std::make_shared<WorldBuilder>(std::move(*world)), build);
        });
    }
}

zd::Result<void> checkWorldFiles(const std::filesystem::path& assetDir) {
    for (std::string_view name : kWorldSceneNames)
        if (auto world = readWorldDescription(worldFile(assetDir, name)); !world) return zd::Error{world.error()};
    return {};
}

void registerWorldScenes(zd::SceneManager& scenes) { registerWorldScenes(scenes, ZD_WORLDS_ASSET_DIR); }

} // namespace ZantorGames
