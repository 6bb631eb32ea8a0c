/*
 * Brings the panel in line with the profile at start, then polls three named quality buttons each
 * frame and applies a press to the menu, the profile and the running game.
 */
#include "session/SettingsPanel.h"

#include "data/GameData.h"
#include "data/PlayerModel.h"
#include "flow/MainMenuManager.h"
#include "pages/InputManager.h"
#include "sounds/SoundEffects.h"

#include <array>
#include <utility>

namespace ZantorGames {

void SettingsPanel::start() {
    auto& player = PlayerModel::instance();
    // Set silently, so showing the stored state does not run the toggle's listeners.
    if (auto* toggle = soundToggle.get()) toggle->setIsOnWithoutNotify(player.soundOFF());
    zd::Button* saved = nullptr;
    switch (player.quality()) {
    case 3: saved = high.get(); break;
    case 2: saved = medium.get(); break;
    case 1: saved = low.get(); break;
    default: break;
    }
    // Runs the button's listeners as a press would; a stored value outside 1 to 3 clicks nothing.
    if (saved) saved->onClick.invoke();
}

void SettingsPanel::update() {
    // The numbers match the cases in start().
    static const std::array<std::pair<const char*, int>, 3> kNames = {
        {{"LowQuality", 1}, {"MediumQuality", 2}, {"HighQuality", 3}}};
    for (auto& [name, quality] : kNames) {
        if (!InputManager::getSingleTouchBool(name)) continue;
        SoundEffects::playClick2();
        if (auto* menu = MainMenuManager::instance()) menu->setQuality(quality);
        PlayerModel::instance().setQuality(quality);
        // Storing alone would wait for the next start; the player expects to see it now.
        if (auto* data = GameData::instance()) data->setQuality(quality);
    }
}

} // namespace ZantorGames
