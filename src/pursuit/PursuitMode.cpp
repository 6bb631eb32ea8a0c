#include "pursuit/PursuitMode.h"

#include "platform/core/GameObject.h"
#include "session/GameScript.h"

namespace ZantorGames {

void PursuitMode::begin(GameScript& game) {
    auto* setUp = game.gameObject().addComponent<PursuitSetUp>();
    setUp->links = _links;
    setUp->begin(game);
}

} // namespace ZantorGames
