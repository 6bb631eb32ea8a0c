/*
 * Polls three named touch buttons on every update and turns a press into the pursuit difficulty
 * held by GameManager, then swaps the type panel for the pursuit panel. The difficulty is set
 * before the pursuit panel opens, so whatever runs on its opening already sees the new value.
 * Without a menu manager the choice is still kept, but no panel changes.
 */
#include "ui/mainmenu/ChoosePolicePursuitTypeScript.h"

#include "flow/GameManager.h"
#include "flow/MainMenuManager.h"
#include "sounds/SoundEffects.h"
#include "pages/InputManager.h"
#include "ui/mainmenu/ChooserPanel.h"

#include <array>
#include <utility>

namespace ZantorGames {

void ChoosePolicePursuitTypeScript::update() {
    auto* menu = MainMenuManager::instance();
    using P = Enums::PursuitType;
    const std::array<std::pair<const char*, P>, 3> modes = {{{"EasyMode", P::Easy}, {"NormalMode", P::Normal}, {"HardMode", P::Hard}}};
    for (const auto& [touch, type] : modes) {
        if (!InputManager::getSingleTouchBool(touch)) continue;
        SoundEffects::playClick2();
        GameManager::Instance().pursuitType = type;
        if (menu) {
            ChooserPanel::setOpen(menu->choosePolicePursuitCanvas, true);
            ChooserPanel::setOpen(menu->choosePolicePursuitTypeCanvas, false);
        }
    }
    if (InputManager::getSingleTouchBool("BackScene") && menu) ChooserPanel::closeWithClick(menu->choosePolicePursuitTypeCanvas);
}

} // namespace ZantorGames
