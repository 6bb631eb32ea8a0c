/*
 * Shows the driver's settings and applies each change at once. start() loads the controls from the
 * profile, the active car and the car's data; from then on their listeners store a change and pass
 * it to the car, the display or the menu. Two handlers leave the panel: one resumes the game, the
 * other goes to the garage.
 */
#include "session/SettingsPanelScript.h"

#include "data/CarData.h"
#include "data/GameData.h"
#include "data/PlayerModel.h"
#include "flow/GameManager.h"
#include "flow/Loader.h"
#include "flow/WorldManager.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "session/GameMenuManager.h"
#include "session/GameScript.h"
#include "session/GameUIController.h"
#include "session/HudFormat.h"
#include "session/SessionModes.h"
#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"

namespace ZantorGames {

namespace {
zd::CarController* activeVehicle() {
    auto* manager = zd::VehicleSceneManager::instance();
    return manager ? manager->activePlayerVehicle() : nullptr;
}

// The two member pointers pick the profile setter and the matching car field, so the four assists
// share one path. The choice is stored even when there is no active car to take it.
void setAssist(bool state, void (PlayerModel::*store)(bool), bool zd::CarController::*field) {
    SoundEffects::playClick2();
    (PlayerModel::instance().*store)(state);
    if (auto* car = activeVehicle()) car->*field = state;
}
std::shared_ptr<CarData> currentCarData() {
    auto* data = GameData::instance();
    return data ? data->getCurrentCarData() : nullptr;
}

/// How long the ordinary click lasts, so the scene is left after it.
float clickLength() {
    // Without the sound system or the clip, 0.2 seconds stand in for the length.
    auto* sounds = SoundEffects::instance();
    return sounds && sounds->buttonClick2 ? sounds->buttonClick2->length() : 0.2f;
}
} // namespace

void SettingsPanelScript::ControlType::set(bool state) {
    // A toggle already in the wanted state is left untouched.
    if (auto* t = typeToggle.get(); t && t->isOn() != state) t->setIsOn(state);
}

void SettingsPanelScript::show() {
    AbstractUIScript::show();
    // In the garage the background sounds play on.
    if (WorldManager::instance().currentMainWorld() != Enums::MainWorlds::Garage) SoundEffects::pauseBgSounds(true);
}

void SettingsPanelScript::start() {
    setControlType(PlayerModel::instance().controlType());
    setParams();
}

void SettingsPanelScript::setControlType(Enums::ControlType controlType) {
    for (auto& entry : controlTypes) {
        auto* toggle = entry.typeToggle.get();
        if (!toggle) continue;
        // Listeners go before the toggle is set and come back after it, so showing the stored
        // scheme neither clicks nor changes the controls. Clearing them also keeps a repeated call
        // from adding a second listener.
        toggle->onValueChanged.removeAllListeners();
        entry.set(entry.controlType == controlType);
        // Copied so that the listener holds the value itself and not a reference to the entry.
        const auto type = entry.controlType;
        toggle->onValueChanged.addListener([type](bool on) {
            SoundEffects::playClick2();
            // The toggle that goes off reports too, but only the one switched on selects a scheme.
            if (!on) return;
            if (auto* menu = GameMenuManager::instance()) menu->changeControlType(type);
        });
    }
}

// Keeps the same order as setControlType(): clear, set, then listen, so filling in a value does
// not reach the callback. A missing toggle is skipped.
void SettingsPanelScript::setToggle(zd::Toggle* toggle, bool value, std::function<void(bool)> callback) {
    if (!toggle) return;
    toggle->onValueChanged.removeAllListeners();
    toggle->setIsOn(value);
    toggle->onValueChanged.addListener(std::move(callback));
}

void SettingsPanelScript::setParams() {
    auto* car = activeVehicle();
    // Wraps a member function as a callback that holds `this`, so the panel must outlive the
    // listeners.
    auto bind = [this](void (SettingsPanelScript::*fn)(bool)) { return [this, fn](bool s) { (this->*fn)(s); }; };
    // The assists show what the active car has now, not what the profile stores; without a car
    // they show off.
    setToggle(absToggle.get(), car && car->ABS, bind(&SettingsPanelScript::ABS));
    setToggle(tcToggle.get(), car && car->TCS, bind(&SettingsPanelScript::TC));
    setToggle(espToggle.get(), car && car->ESP, bind(&SettingsPanelScript::ESP));
    setToggle(shToggle.get(), car && car->steeringHelper, bind(&SettingsPanelScript::SH));
    const auto unit = PlayerModel::instance().kmMile();
    // One stored unit drives both toggles, so at most one of them is on.
    setToggle(kmToggle.get(), unit == Enums::SpeedType::KMH, bind(&SettingsPanelScript::onKM));
    setToggle(mileToggle.get(), unit == Enums::SpeedType::MILE, bind(&SettingsPanelScript::onMile));
    if (auto* slider = engineBalanceSlider.get()) {
        // Without car data the slider keeps the value it has.
        if (auto data = currentCarData())
            slider->setValue(data->getCarSettingsSliderValue(Enums::Sliders::EngineBalance));
        slider->onValueChanged.removeAllListeners();
        slider->onValueChanged.addListener([this](float v) { onChangeEngineBalance(v); });
    }
}

void SettingsPanelScript::ABS(bool state) { setAssist(state, &PlayerModel::setAbs, &zd::CarController::ABS); }
void SettingsPanelScript::ESP(bool state) { setAssist(state, &PlayerModel::setEsp, &zd::CarController::ESP); }
void SettingsPanelScript::TC(bool state) { setAssist(state, &PlayerModel::setTc, &zd::CarController::TCS); }
void SettingsPanelScript::SH(bool state) {
    setAssist(state, &PlayerModel::setSh, &zd::CarController::steeringHelper);
}

void SettingsPanelScript::onKM(bool state) {
    // Going off needs no action; the toggle that comes on stores the unit.
    if (!state) return;
    SoundEffects::playClick2();
    PlayerModel::instance().setKmMile(Enums::SpeedType::KMH);
    if (auto* hud = GameUIController::instance()) hud->setKmMile();
}

void SettingsPanelScript::onMile(bool state) {
    if (!state) return;
    SoundEffects::playClick2();
    PlayerModel::instance().setKmMile(Enums::SpeedType::MILE);
    if (auto* hud = GameUIController::instance()) hud->setKmMile();
}

// The value is stored whatever it is, but the car's layout changes only at 0, 1 or 2. A value of
// 0.5 is saved and leaves wheelType as it was.
void SettingsPanelScript::onChangeEngineBalance(float balanceValue) {
    if (auto data = currentCarData())
        data->setCarSettingsSliderValue(balanceValue, Enums::Sliders::EngineBalance);
    auto layout = HudFormat::driveLayout(balanceValue);
    auto* car = GameManager::Instance().vcx_CarController.get();
    if (layout && car) car->wheelType = *layout;
}

void SettingsPanelScript::onResume() {
    SoundEffects::playClick2();
    changePage<GameUIController>();
    if (auto* game = GameScript::instance()) game->pauseGame(false);
}

void SettingsPanelScript::onBackToGarage() {
    SoundEffects::playClick();
    auto* mode = SessionModes::active();
    // Read now and captured by value, so the delayed call does not depend on the mode still being
    // there.
    const bool withAd = mode && mode->advertOnLeaving();
    doDelayed(clickLength(), [withAd] { GameManager::Instance().backToGarage(withAd); });
    // The loader page covers the wait until the delayed call leaves for the garage.
    changePage<Loader>();
}

} // namespace ZantorGames
