/*
 * Shows the state of the session and turns button presses into session actions. show picks the
 * elements for the mode's display type and resets the lights buttons and the speed unit; update
 * then writes the speed in that unit. The handlers play a click and pass the action to GameScript,
 * apart from pause, which deals with the advert, the time scale and the settings page here. Level,
 * stars and health come in through setters that skip missing widgets.
 */
#include "session/GameUIController.h"

#include "data/PlayerModel.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "services/AdsController.h"
#include "session/GameScript.h"
#include "session/GameUITimer.h"
#include "session/HealthSlider.h"
#include "session/HudFormat.h"
#include "session/MobileController.h"
#include "session/SessionModes.h"
#include "session/SettingsPanelScript.h"
#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"

#include <algorithm>

namespace ZantorGames {

// The instance is published here and not at creation, so others find the display only after it has
// been shown. The mode's display type decides the elements, with the plain game type as fallback
// when no mode is active.
void GameUIController::show() {
    AbstractUIScript::show();
    _instance = this;
    auto* mode = SessionModes::active();
    initUIElements(mode ? mode->displayType() : GameManager::Instance().gameType);
    SoundEffects::pauseBgSounds(false);
}

void GameUIController::initUIElements(Enums::GameType gameType) {
    for (auto& e : uIElements) {
        auto* object = e.element.get();
        if (!object) continue;
        // An element is shown if its list contains the type, so one with an empty list stays
        // hidden.
        const bool shown = std::find(e.gameTypes.begin(), e.gameTypes.end(), gameType) != e.gameTypes.end();
        object->setActive(shown);
    }
    setLightsButtons(false);
    setKmMile();
}

// Sets the label and the multiplier together so that they cannot disagree; an unknown unit leaves
// both as they were. With miles, update shows 100 km/h as 62.
void GameUIController::setKmMile() {
    auto unit = HudFormat::speedUnit(PlayerModel::instance().kmMile());
    if (!unit) return;
    if (auto* text = kmOrMiPerhour.get()) text->setText(unit->label);
    GameManager::Instance().speedMultiplayer = unit->multiplier;
}

void GameUIController::setLightsButtons(bool state) {
    if (auto* on = lightOnButton.get()) on->setActive(state);
    if (auto* off = lightOffButton.get()) off->setActive(!state);
}

void GameUIController::setWalkButton(bool state) {
    if (auto* walk = walkButton.get()) walk->setActive(state);
}

// The control pages are exclusive, so the scheme is applied by changing the page inside the nested
// engine.
void GameUIController::setControlsEngine(Enums::ControlType controlType) {
    auto* engine = controlsEngine.get();
    if (!engine) return;
    switch (controlType) {
    case Enums::ControlType::LR: engine->change<LRMobileController>(); break;
    case Enums::ControlType::Gyroscope: engine->change<GyroMobileController>(); break;
    case Enums::ControlType::Wheel: engine->change<WheelMobileController>(); break;
    }
}

void GameUIController::setLevel(int level, bool inifinity) {
    if (auto* image = inifinityLevelImage.get()) image->gameObject().setActive(inifinity);
    if (auto* text = levelText.get()) text->setText(HudFormat::level(level, inifinity));
}

void GameUIController::setStars(int count) {
    auto* holder = stars.get();
    if (!holder) return;
    auto& t = holder->transform();
    const int n = static_cast<int>(t.childCount());
    // The count is held between 0 and the number of children: with three stars, 5 lights all three
    // and -1 none.
    const int shown = HudFormat::visibleStars(count, n);
    for (int i = 0; i < n; ++i) t.getChild(i)->gameObject().setActive(i < shown);
}

void GameUIController::setHealthSlider(float health) {
    if (auto* slider = healthSlider.get()) slider->setValue(health);
}

void GameUIController::onPause() {
    SoundEffects::playClick2();
    auto* mode = SessionModes::active();
    // A mode that keeps time running gets neither the advert nor the stop, just the settings page.
    // Having no mode counts as stopping time.
    if (!mode || mode->pauseStopsTime()) {
        AdsController::loadAndShowInterstitial("unknown");
        zd::Time::setTimeScale(0);
    }
    changePage<SettingsPanelScript>();
}

void GameUIController::onSwichCamera() {
    SoundEffects::playClick2();
    GameScript::swichCamera();
}

void GameUIController::onSlowMotion() {
    SoundEffects::playClick2();
    if (auto* game = GameScript::instance()) game->setSlowMotion();
}

void GameUIController::onBrake() {
    SoundEffects::playClick2();
    GameScript::brake();
}

void GameUIController::onRefresh() {
    SoundEffects::playClick2();
    if (auto* game = GameScript::instance()) game->refreshCar(refreshButton.get());
}

void GameUIController::onWalk() {
    SoundEffects::playClick2();
    if (auto* game = GameScript::instance()) game->setWalk();
}

void GameUIController::onLightOnOff(bool state) {
    SoundEffects::playClick2();
    GameScript::setFrontLights();
    setLightsButtons(state);
}

void GameUIController::update() {
    auto& gm = GameManager::Instance();
    auto* car = gm.vcx_CarController.get();
    // Without a car the read-out keeps its last text.
    if (!car) return;
    if (auto* text = speedometer.get()) text->setText(HudFormat::speed(car->speed, gm.speedMultiplayer));
}

void GameUIController::onDestroy() {
    // Clears the slot only if it still points here, so a display shown later stays reachable.
    if (_instance.get() == this) _instance = nullptr;
}

} // namespace ZantorGames
