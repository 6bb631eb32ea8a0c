/*
 * Runs two routines in sequence: one waits for the session, the other loads its world and then
 * raises the flag canStart() reports. awake starts the chain and makes this object reachable
 * through GameManager.
 */
#include "flow/AdditiveSceneManager.h"

#include "data/PlayerModel.h"
#include "data/PursuitLevelData.h"
#include "flow/FlowLinks.h"
#include "flow/GameManager.h"
#include "flow/WorldManager.h"
#include "platform/core/Log.h"

namespace ZantorGames {

void AdditiveSceneManager::awake() {
    _canStart = false;
    GameManager::Instance().additiveSceneManager = this;
    startRoutine(waitForSession());
}

Enums::GameWorlds AdditiveSceneManager::worldForSession() {
    auto& gm = GameManager::Instance();
    switch (gm.gameType) {
    case Enums::GameType::Pursuit:
        if (auto* table = PursuitLevelData::instance()) return table->getWorld(static_cast<int>(gm.pursuitType));
        zd::log::error("AdditiveSceneManager: no pursuit level table, pursuing in the desert");
        return Enums::GameWorlds::Desert;
    case Enums::GameType::Arena: return Enums::GameWorlds::Arena;
    // Other game types resume in the world the player model has saved.
    default: return PlayerModel::instance().savedPositionSceneName();
    }
}

zd::Routine AdditiveSceneManager::waitForSession() {
    co_await zd::whileTrue([] { return !FlowLinks::sessionExists()(); });
    // The world is chosen after the wait, so it follows the game type and difficulty set by then.
    LoadScene(worldForSession());
}

void AdditiveSceneManager::LoadScene(Enums::GameWorlds sceneName) {
    worldSceneName = sceneName;
    startRoutine(loadWorld());
}

zd::Routine AdditiveSceneManager::loadWorld() {
    auto& worlds = WorldManager::instance();
    worlds.loadGameWorld(worldSceneName);
    // The world must be loaded before it is made active, and _canStart comes last so that nobody
    // starts in a half-loaded world.
    co_await zd::until([this] { return WorldManager::instance().isGameWorldLoaded(worldSceneName); });
    worlds.setActiveScene(worldSceneName);
    _canStart = true;
}

} // namespace ZantorGames
