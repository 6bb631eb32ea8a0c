/*
 * When the scene starts, this object offers itself as the start position to the live session, if
 * there is one.
 */
#include "session/StartPositionScript.h"

#include "platform/core/GameObject.h"
#include "session/GameScript.h"

namespace ZantorGames {

void StartPositionScript::start() {
    if (auto* game = GameScript::instance()) game->startPosition = &gameObject();
}

} // namespace ZantorGames
