/*
 * Keeps currentID as an index into GameData's gameWorlds: show() reads it from the profile, step()
 * wraps it and writes it back, and showWorld() draws its sprite and name. The start passes no
 * world along, so the stored index is this page's only record of the choice.
 */
#include "ui/mainmenu/FreeMode.h"

#include "data/GameData.h"
#include "data/PlayerModel.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture2D.h"
#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"
#include "ui/mainmenu/MainMenuPage.h"
#include "ui/mainmenu/StartMode.h"

namespace ZantorGames {

void FreeMode::show() {
    AbstractUIScript::show();
    currentID = PlayerModel::instance().lastChoosedSceneIndex();
    showWorld();
}

void FreeMode::showWorld() {
    const auto& worlds = GameData::instance()->gameWorlds;
    // The profile's index may not fit the list; the page then keeps the picture and name it
    // already had.
    if (currentID < 0 || currentID >= int(worlds.size())) return;
    const GameWorld& w = worlds[currentID];
    if (auto* img = sceneImage.get()) img->sprite = zd::Engine::current().resources().load<zd::Sprite>(w.sprite);
    if (auto* t = sceneNameText.get()) t->setText(w.showName);
}

void FreeMode::step(int by) {
    SoundEffects::playClick2();
    int count = int(GameData::instance()->gameWorlds.size());
    if (count == 0) return;
    // Adding count keeps the sum from going negative: with 3 worlds, index 0 and a step of -1 give
    // (0 - 1 + 3) % 3 = 2.
    currentID = (currentID + by + count) % count;
    PlayerModel::instance().setLastChoosedSceneIndex(currentID);
    showWorld();
}

void FreeMode::onPrevButton() { step(-1); }
void FreeMode::onNextButton() { step(1); }

void FreeMode::onStartGame() {
    startMode(*this, [] { GameManager::Instance().loadFreeMode(); });
}

void FreeMode::onBackMainManu() {
    goTo<MainMenuPage>(*this);
}

} // namespace ZantorGames
