/*
 * Shows one traffic mode at a time and loads the matching world on start. showMode() copies the
 * shown entry's mode into sceneNameOnBuild, and the start reads only that, so a change of
 * currentIndex counts only once showMode() has run.
 */
#include "ui/mainmenu/ChooseTrafficMenu.h"

#include "data/PlayerModel.h"
#include "flow/GameManager.h"
#include "flow/WorldManager.h"
#include "platform/core/GameObject.h"
#include "sounds/SoundEffects.h"
#include "ui/mainmenu/ChooserPanel.h"

#include <cstdlib>

namespace ZantorGames {

void ChooseTrafficMenu::awake() {
    if (auto* t = highScore.get()) t->setText("HIGH SCORE : " + std::to_string(PlayerModel::instance().highScore()));
    currentIndex = 0;
    showMode();
}

void ChooseTrafficMenu::showMode() {
    if (trafficModes.empty()) return;
    // The remainder keeps a list with a single entry valid: index 1 then shows entry 0 again.
    const TrafficSceneMode& mode = trafficModes[size_t(currentIndex) % trafficModes.size()];
    sceneNameOnBuild = mode.world;
    if (auto* t = sceneName.get()) t->setText(std::string(nameOf(mode.world)));
    if (auto* i = sceneImage.get()) i->sprite = mode.sceneSprite;
}

void ChooseTrafficMenu::onChangeScene(int count) {
    // The index is always 0 or 1. From 0 a count of -1 gives abs(-1) % 2 = 1, so stepping either
    // way swaps the two modes.
    currentIndex = std::abs(currentIndex + count) % 2;
    showMode();
}

void ChooseTrafficMenu::onChooseTrafficScene() {
    GameManager::Instance().gameType = Enums::GameType::Traffic;
    // Locked before the load begins, so the player cannot leave the menu while the world is
    // loading.
    for (auto& button : backButtons)
        if (auto* b = button.get()) b->setInteractable(false);
    SoundEffects::playClick2();
    ChooserPanel::showLoader();
    const bool night = sceneNameOnBuild == Enums::TrafficMode::Night;
    WorldManager::instance().loadPreloader(night ? Enums::MainWorlds::NightTraffic : Enums::MainWorlds::SunnyTraffic, true,
                                           "start_traffic");
}

void ChooseTrafficMenu::onBack() {
    SoundEffects::playClick2();
    gameObject().setActive(false);
}

} // namespace ZantorGames
