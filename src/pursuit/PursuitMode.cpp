/*
 * Connects the pursuit to a session: begin() adds a PursuitSetUp to the game's object and starts
 * it, and showLostPage() opens the failed pop-up.
 */
#include "pursuit/PursuitMode.h"

#include "platform/core/GameObject.h"
#include "pursuit/PursuitLevelFailedPopUpScript.h"
#include "pursuit/PursuitSetUp.h"
#include "session/GameMenuManager.h"
#include "session/GameScript.h"

namespace ZantorGames {

void PursuitMode::begin(GameScript& game) {
    auto* setUp = game.gameObject().addComponent<PursuitSetUp>();
    setUp->begin(game);
}

void PursuitMode::showLostPage(GameScript&) {
    if (auto* menu = GameMenuManager::instance()) menu->showPage<PursuitLevelFailedPopUpScript>();
}

} // namespace ZantorGames
