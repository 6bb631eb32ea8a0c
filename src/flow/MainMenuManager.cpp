#include "flow/MainMenuManager.h"

#include "data/PlayerModel.h"
#include "flow/FlowSounds.h"

namespace ZantorGames {

void MainMenuManager::setQuality(int quality) { PlayerModel::instance().setQuality(quality); }

void MainMenuManager::EnterPlayerName() {
    FlowSounds::click();
    if (auto* popUp = enterPlayerNamePopUp.get()) popUp->setActive(true);
}

} // namespace ZantorGames
