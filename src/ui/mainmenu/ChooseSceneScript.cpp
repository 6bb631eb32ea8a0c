/*
 * Moves an index through initScenes on polled touches, writes each step to the profile and
 * redraws, and starts the free-roam load. The index first comes from the profile in start(), so
 * initScenes must be filled before then for the first world to appear.
 */
#include "ui/mainmenu/ChooseSceneScript.h"

#include "data/PlayerModel.h"
#include "flow/GameManager.h"
#include "flow/MainMenuManager.h"
#include "flow/WorldManager.h"
#include "sounds/SoundEffects.h"
#include "pages/InputManager.h"
#include "ui/mainmenu/ChooserPanel.h"

namespace ZantorGames {

int ChooseSceneScript::stepped(int index, int step, int count) {
    if (count <= 0) return 0;
    // C++ remainder keeps the sign of the dividend, hence the second count: index 0, step -1,
    // count 4 gives -1 % 4 = -1, then (-1 + 4) % 4 = 3.
    return ((index + step) % count + count) % count;
}

void ChooseSceneScript::start() {
    currentSceneIndex = PlayerModel::instance().lastChoosedSceneIndex();
    showScene();
}

void ChooseSceneScript::showScene() {
    if (initScenes.empty()) return;
    // A step of 0 only wraps, so a stored index past the end still lands on an entry: 5 with 3
    // scenes becomes 2.
    currentSceneIndex = stepped(currentSceneIndex, 0, int(initScenes.size()));
    const InitScene& scene = initScenes[size_t(currentSceneIndex)];
    if (auto* t = sceneName.get()) t->setText(scene.sceneName);
    if (auto* i = sceneImage.get()) i->sprite = scene.sceneSprite;
    if (auto* t = infoAboutScene.get()) t->setText(scene.infoAboutScene);
}

void ChooseSceneScript::step(int by) {
    SoundEffects::playClick2();
    currentSceneIndex = stepped(currentSceneIndex, by, int(initScenes.size()));
    PlayerModel::instance().setLastChoosedSceneIndex(currentSceneIndex);
    showScene();
}

void ChooseSceneScript::update() {
    if (InputManager::getSingleTouchBool("RightScene")) step(1);
    if (InputManager::getSingleTouchBool("LeftScene")) step(-1);
    // The flag is not cleared again in this class, so further taps while loading cannot start a
    // second load.
    if (InputManager::getSingleTouchBool("StartGame") && !isGameStarted) {
        isGameStarted = true;
        SoundEffects::playClick2();
        ChooserPanel::showLoader();
        GameManager::Instance().gameType = Enums::GameType::Local;
        WorldManager::instance().loadPreloader(Enums::MainWorlds::Game, true, "open_world");
    }
    if (InputManager::getSingleTouchBool("BackScene"))
        if (auto* menu = MainMenuManager::instance()) ChooserPanel::closeWithClick(menu->chooseSceneCanvas);
}

} // namespace ZantorGames
