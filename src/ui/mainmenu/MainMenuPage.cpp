/*
 * Runs the garage's entry page from the profile and GameData. Handlers change the stored state
 * first, then showCarInfo() and showPlayerInfo() rewrite the widgets from it, so the page holds no
 * copy of the car or the money that could go stale. The other handlers lead away to further pages
 * or to the character scene.
 */
#include "ui/mainmenu/MainMenuPage.h"

#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "flow/GameManager.h"
#include "flow/Loader.h"
#include "flow/MainMenuManager.h"
#include "flow/NetworkReachability.h"
#include "flow/NoInternetPage.h"
#include "flow/WorldManager.h"
#include "garage/DriveLayout.h"
#include "garage/showroom/GarageController.h"
#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"
#include "ui/mainmenu/ArenaStartPage.h"
#include "ui/mainmenu/FreeMode.h"
#include "ui/mainmenu/PoliceDifficultyPage.h"
#include "ui/mainmenu/SettingsPage.h"
#include "ui/mainmenu/StartMode.h"
#include "ui/mainmenu/TrafficModePage.h"

#include <fmt/format.h>

namespace ZantorGames {

zd::Hook<void(AbstractUIScript&)>& MainMenuPage::openCustomizePage() {
    // A function-local static is built on the first call, so other source files can plug in during
    // static initialisation whatever their order. The empty default keeps the call in
    // onCustomizePage() valid when nothing is plugged in.
    static zd::Hook<void(AbstractUIScript&)> open([](AbstractUIScript&) {});
    return open;
}

void MainMenuPage::start() {
    if (auto* garage = GarageController::instance()) garage->showCurrentCar();
    showCarInfo();
    showPlayerInfo();
}

void MainMenuPage::show() {
    AbstractUIScript::show();
    if (auto* garage = GarageController::instance()) {
        garage->setCameraState(Enums::GarageCameraState::Default);
        garage->setCharater(true);
    }
    // A hot spot's tap took the hall from the player; back on this page it is theirs again.
    GameManager::Instance().blockRaycast = false;
    if (auto* menu = MainMenuManager::instance())
        if (auto* stick = menu->joystickCanvas.get()) stick->setActive(true);
    showCarInfo();
}

void MainMenuPage::onFreeMode() {
    goTo<FreeMode>(*this);
}

void MainMenuPage::onPolicePage() {
    goTo<PoliceDifficultyPage>(*this);
}

void MainMenuPage::onTrafficMode() {
    goTo<TrafficModePage>(*this);
}

void MainMenuPage::onDeathMatchPage() {
    SoundEffects::playClick2();
    if (NetworkReachability::isReachable())
        changePage<ArenaStartPage>();
    else
        changePage<NoInternetPage>();
}

void MainMenuPage::onCustomizePage() {
    SoundEffects::playClick2();
    openCustomizePage()(*this);
    // The character stays hidden until show() runs again on the return to this page.
    if (auto* garage = GarageController::instance()) garage->setCharater(false);
}

void MainMenuPage::onClickSettings() {
    goTo<SettingsPage>(*this);
}

void MainMenuPage::onBackToCharacters() {
    // The launcher captures nothing, so it does not depend on this page still being there when the
    // delay ends.
    startMode(*this, [] { WorldManager::instance().loadPreloader(Enums::MainWorlds::ChooseCharacter, false, ""); });
}

void MainMenuPage::onChangeName(const std::string& newName) { PlayerData::instance()->setNickname(newName); }

void MainMenuPage::step(int by) {
    SoundEffects::playClick2();
    constexpr int count = 5;
    auto& profile = PlayerModel::instance();
    // Wraps over the five cars: from 0 a step of -1 gives (0 - 1 + 5) % 5 = 4. The index must be
    // stored before the calls below, since neither is told which car to show.
    profile.setSelectedCarIndexInMenu((profile.selectedCarIndexInMenu() + by + count) % count);
    if (auto* garage = GarageController::instance()) garage->showCurrentCar();
    showCarInfo();
}

void MainMenuPage::onLeftButtonClick() { step(-1); }
void MainMenuPage::onRightButtonClick() { step(1); }

void MainMenuPage::onBuyFunction() {
    // A refused purchase leaves the page as it is. After a successful one both redraws are needed,
    // because the lock and the money are drawn by different methods.
    if (!GameData::instance()->tryBuyCurrentCar()) {
        SoundEffects::playClickFail();
        return;
    }
    SoundEffects::playClick2();
    showCarInfo();
    showPlayerInfo();
}

void MainMenuPage::showCarInfo() {
    Enums::Cars car = PlayerModel::instance().selectedCar();
    if (auto* t = currentCarName.get()) t->setText(std::string(nameOf(car)));
    auto data = GameData::instance()->getCarData(car);
    // A car without data counts as not bought: the lock shows, the lockable buttons are hidden and
    // the price reads "0$".
    bool bought = data && data->isBought();
    if (auto* t = currentCarPrice.get()) t->setText(std::to_string(data ? data->price : 0) + "$");
    if (auto* t = carFigures.get()) t->setText(data ? figuresText(*data) : std::string());
    if (auto* o = carLock.get()) o->setActive(!bought);
    if (auto* o = lockableButtons.get()) o->setActive(bought);
}

std::string MainMenuPage::figuresText(const CarData& car) {
    const CarFigures& f = car.figures;
    // A sprint time of zero or less marks a car without figures; the line is left empty instead of
    // reading "0-100 km/h 0.0 s".
    if (f.zeroToHundred <= 0) return {};
    // RWD is also the answer when the engine balance gives no layout, since only AWD and FWD
    // replace it below.
    const char* drive = "RWD";
    if (auto layout = driveLayout(car.engineBalance)) {
        if (*layout == zd::WheelType::AWD) drive = "4WD";
        else if (*layout == zd::WheelType::FWD) drive = "FWD";
    }
    return fmt::format("0-100 km/h {:.1f} s  |  {:.0f} km/h  |  {}", f.zeroToHundred, f.topSpeed, drive);
}

void MainMenuPage::showPlayerInfo() {
    if (auto* t = moneyText.get()) t->setText("$" + std::to_string(PlayerModel::instance().money()));
    // Set without notifying, so filling the field with the stored name does not count as the
    // player editing it.
    if (auto* f = nameInput.get()) f->setTextWithoutNotify(PlayerData::instance()->nickname());
}

} // namespace ZantorGames
