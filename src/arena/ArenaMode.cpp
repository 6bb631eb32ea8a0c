#include "arena/ArenaMode.h"

#include "platform/core/Log.h"
#include "session/GameMenuManager.h"
#include "session/GameScript.h"

namespace ZantorGames {

void ArenaMode::begin(GameScript& game) {
    game.removePursuitObjects();
    game.startRoutine(startUp());
}

zd::Routine ArenaMode::startUp() {
    co_await zd::until([] { return GameMenuManager::instance() != nullptr; });
    GameScript::showLoader();
    co_await zd::until(GameScript::worldReady);
    zd::log::warning("ArenaMode: no arena connection yet, the session stays on the loader");
}

} // namespace ZantorGames
