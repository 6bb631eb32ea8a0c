/*
 * Tracks which main scene is current and turns scene requests into engine loads, using the enum
 * names as scene names. loadPreloader stores the target in nextWorld and switches to PreLoader; a
 * later loadNextWorld reads that field and switches to the target. Main scenes load in Single mode
 * and update the tracked value, while game worlds load additively and leave it alone.
 */
#include "flow/WorldManager.h"

#include "flow/PreLoadingScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>

namespace ZantorGames {
namespace {

std::unique_ptr<WorldManager>& slot() {
    static std::unique_ptr<WorldManager> m;
    return m;
}

zd::SceneManager& scenes() { return zd::Engine::current().scenes(); }

// The four-iterator std::equal also compares lengths, so a mere prefix never matches. The unsigned
// char casts keep tolower defined for bytes above 127.
bool sameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

} // namespace

std::optional<Enums::MainWorlds> parseMainWorld(std::string_view sceneName) {
    for (int i = 0; i < enumCount<Enums::MainWorlds>(); ++i) {
        auto world = static_cast<Enums::MainWorlds>(i);
        if (sameText(nameOf(world), sceneName)) return world;
    }
    return std::nullopt;
}

WorldManager& WorldManager::instance() {
    auto& m = slot();
    if (!m) m.reset(new WorldManager());
    return *m;
}

void WorldManager::resetInstance() { slot().reset(); }

WorldManager::WorldManager() {
    zd::Scene* active = scenes().activeScene();
    std::string name = active ? active->name() : std::string();
    // When the name matches no main scene, _currentMainWorld keeps its in-class default,
    // ChooseCharacter.
    if (auto world = parseMainWorld(name))
        _currentMainWorld = *world;
    else
        zd::log::error("WorldManager: the active scene \"{}\" is not a main scene", name);
}

WorldManager::Operation WorldManager::loadMainWorld(Enums::MainWorlds world) {
    if (world == _currentMainWorld) return nullptr;
    zd::log::info("Scene change: {} -> {}", nameOf(_currentMainWorld), nameOf(world));
    // Changes when the load is requested, not when it ends, so a repeated request during the load
    // returns nullptr above.
    _currentMainWorld = world;
    return scenes().loadSceneAsync(nameOf(world), zd::LoadSceneMode::Single);
}

WorldManager::Operation WorldManager::loadGameWorld(Enums::GameWorlds world) {
    return scenes().loadSceneAsync(nameOf(world), zd::LoadSceneMode::Additive);
}

bool WorldManager::isGameWorldLoaded(Enums::GameWorlds world) const {
    zd::Scene* s = scenes().getSceneByName(nameOf(world));
    return s && s->isLoaded();
}

void WorldManager::setActiveScene(Enums::GameWorlds world) {
    if (!scenes().setActiveScene(scenes().getSceneByName(nameOf(world))))
        zd::log::error("WorldManager: world \"{}\" is not loaded", nameOf(world));
}

// Asks the engine rather than _currentMainWorld, which already names the target while a load is
// still running.
bool WorldManager::isWorldActive(Enums::MainWorlds world) const {
    zd::Scene* active = scenes().activeScene();
    return active && active->name() == nameOf(world);
}

void WorldManager::reloadCurrentWorld() {
    if (zd::Scene* active = scenes().activeScene()) (void)scenes().loadScene(active->buildIndex());
}

WorldManager::Operation WorldManager::loadNextWorld() { return loadMainWorld(nextWorld); }

WorldManager::Operation WorldManager::loadPreloader(Enums::MainWorlds world, bool isWithAd, std::string_view adId) {
    // The ad choice and the target are stored before the switch is requested, so the new scene
    // finds both in place.
    PreLoadingScript::setAd(isWithAd, adId);
    nextWorld = world;
    return loadMainWorld(Enums::MainWorlds::PreLoader);
}

} // namespace ZantorGames
