/*
 * Feeds the on-screen stick into the injected "Horizontal" and "Vertical" axes on each frame it is
 * pressed, and withdraws them once when it is let go or the page is disabled.
 */
#include "session/JoystickUI.h"

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "session/GameScript.h"
#include "sounds/SoundEffects.h"

namespace ZantorGames {

void JoystickUI::onBackToCar() {
    SoundEffects::playClick2();
    if (auto* game = GameScript::instance()) game->setWalk();
}

void JoystickUI::update() {
    auto* stick = joystick.get();
    if (!stick || !stick->isPressed()) return releaseAxes();
    auto& input = zd::Input::system();
    input.setInjectedAxis("Horizontal", stick->horizontal());
    input.setInjectedAxis("Vertical", stick->vertical());
    _feeding = true;
}

void JoystickUI::onDisable() { releaseAxes(); }

void JoystickUI::releaseAxes() {
    // Clears only what this page injected, so idle frames leave the axes alone.
    if (!_feeding) return;
    auto& input = zd::Input::system();
    input.clearInjectedAxis("Horizontal");
    input.clearInjectedAxis("Vertical");
    _feeding = false;
}

} // namespace ZantorGames
