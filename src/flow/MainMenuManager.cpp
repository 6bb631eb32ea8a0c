/*
 * Passes the garage's quality choice to the profile, and opens the name pop-up, with a click, if
 * one is set.
 */
#include "flow/MainMenuManager.h"

#include "data/PlayerModel.h"
#include "sounds/SoundEffects.h"

namespace ZantorGames {

void MainMenuManager::setQuality(int quality) { PlayerModel::instance().setQuality(quality); }

void MainMenuManager::EnterPlayerName() {
    SoundEffects::playClick2();
    if (auto* popUp = enterPlayerNamePopUp.get()) popUp->setActive(true);
}

} // namespace ZantorGames
