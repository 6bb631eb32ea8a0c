/*
 * Runs the police pursuit chooser: enabling it fills in the selected car's name, logo and records,
 * then update() waits for the back tap and onStartGame() launches the run. A start sets the shared
 * GameManager state first, then shows the loader, runs the pursuit set-up and asks for the game
 * world.
 */
#include "ui/mainmenu/ChoosePolicePursuitMode.h"

#include "data/PlayerModel.h"
#include "data/RecordsScript.h"
#include "flow/FlowLinks.h"
#include "flow/GameManager.h"
#include "flow/MainMenuManager.h"
#include "flow/WorldManager.h"
#include "services/StatisticsUtil.h"
#include "sounds/SoundEffects.h"
#include "pages/InputManager.h"
#include "ui/mainmenu/ChooserPanel.h"

namespace ZantorGames {

zd::SpritePtr ChoosePolicePursuitMode::getSprite(const std::string& carName) const {
    for (const auto& sprite : cars)
        if (sprite && sprite->name == carName) return sprite;
    // A car without a sprite of its own name gets the first in the list, even if that entry is
    // null; an empty list gives null.
    return cars.empty() ? nullptr : cars.front();
}

void ChoosePolicePursuitMode::onEnable() { init(); }

void ChoosePolicePursuitMode::init() {
    // Cleared here because onStartGame() refuses to start while it is set.
    GameManager::Instance().fromGameToGarage = false;
    const std::string name(nameOf(PlayerModel::instance().selectedCar()));
    if (auto* logo = carLogo.get()) logo->sprite = getSprite(name);
    if (auto* text = CarName.get()) text->setText(name);
    RecordsScript::Instance().initRecordsPopUp(&currentRecords);
}

void ChoosePolicePursuitMode::update() {
    if (!InputManager::getSingleTouchBool("BackScene")) return;
    if (auto* menu = MainMenuManager::instance()) {
        ChooserPanel::closeWithClick(menu->choosePolicePursuitCanvas);
        ChooserPanel::setOpen(menu->choosePolicePursuitTypeCanvas, true);
    }
}

void ChoosePolicePursuitMode::onStartGame() {
    auto& gm = GameManager::Instance();
    // The first accepted press sets buttonPressed, so a second tap cannot load the world twice.
    if (gm.buttonPressed || gm.fromGameToGarage) return;
    gm.buttonPressed = true;
    gm.blockRaycast = true;
    gm.gameType = Enums::GameType::Pursuit;
    // The session expects the level timer stopped until its count-down ends.
    gm.pursuitLevelTimer = false;
    SoundEffects::playClick2();
    ChooserPanel::showLoader();
    // The first call fetches the hook and the second runs it, before the world load is requested.
    FlowLinks::initPursuit()();
    WorldManager::instance().loadPreloader(Enums::MainWorlds::Game, true, "start_pursuit");
    StatisticsUtil::trackEvent("game_start_pursuit");
    StatisticsUtil::trackEvent("select_world_" + FlowLinks::pursuitSceneName()(gm.pursuitType));
}

} // namespace ZantorGames
