#include "session/JoystickUI.h"

#include "session/GameScript.h"
#include "session/SoundEffects.h"

namespace ZantorGames {

void JoystickUI::onBackToCar() {
    SoundEffects::playClick2();
    if (auto* game = GameScript::instance()) game->setWalk();
}

} // namespace ZantorGames
