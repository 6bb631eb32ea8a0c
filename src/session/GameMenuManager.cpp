/*
 * Drives the pages and the rev needle of a running session. At start it opens the loader, samples
 * the needle's curve and applies the stored control scheme; from then on update handles the single
 * presses and afterwards moves the needle. The two needle steps share currentVehicleSpeedValue:
 * the position step reads the fraction that the rotation step stored, so the position follows the
 * revs of the frame before.
 */
#include "session/GameMenuManager.h"

#include "data/PlayerModel.h"
#include "flow/GameManager.h"
#include "flow/Loader.h"
#include "flow/NoInternetPage.h"
#include "flow/WorldManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "session/GameUIController.h"
#include "session/HudFormat.h"
#include "pages/InputManager.h"
#include "sounds/SoundEffects.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames {

namespace {
zd::CarController* activeVehicle() {
    auto* manager = zd::VehicleSceneManager::instance();
    return manager ? manager->activePlayerVehicle() : nullptr;
}
} // namespace

// A page engine assigned beforehand is kept; otherwise the one on this object is used. It has to
// be in place before start, which changes pages.
void GameMenuManager::awake() {
    if (!gameMenuPages) gameMenuPages = gameObject().getComponent<PageEngineScript>();
    _instance = this;
}

void GameMenuManager::start() {
    changePage<Loader>();
    DrawQuadraticCurve();
    changeControlType(PlayerModel::instance().controlType());
}

void GameMenuManager::hideAllPages() {
    if (auto* p = gameMenuPages.get()) p->hideAll();
}

// The profile is written first, so the choice is kept even when there is no display page to
// switch.
void GameMenuManager::changeControlType(Enums::ControlType controlType) {
    PlayerModel::instance().setControlType(controlType);
    // The vehicle package reads the scheme from the profile through the game's state.
    if (auto* hud = gameMenuPages ? gameMenuPages->getPage<GameUIController>() : nullptr)
        hud->setControlsEngine(controlType);
}

void GameMenuManager::showNoConnectionPopup() { changePage<NoInternetPage>(); }

void GameMenuManager::Restart() {
    SoundEffects::playClick();
    hideAllPages();
    // A restarted pursuit starts like a new one: the level timer waits for its count-down.
    GameManager::Instance().pursuitLevelTimer = false;
    WorldManager::instance().loadPreloader(Enums::MainWorlds::Game, false, "");
}

void GameMenuManager::DrawQuadraticCurve() {
    // A missing marker counts as (0, 0), so the path still gets its full number of points.
    auto at = [this](int i) { return points[i] ? points[i]->anchoredPosition : zd::vec2(0); };
    positions = HudFormat::needlePath(at(0), at(1), at(2), kPathPoints);
}

void GameMenuManager::ChangeArrowPositionDepenceOfVehicleSpeed() {
    auto* needle = arrow.get();
    if (!activeVehicle() || !needle || positions.empty()) return;
    arrayIndex = HudFormat::needleIndex(currentVehicleSpeedValue, int(positions.size()));
    // Covers a share of the remaining way: at 0.02 s a frame that is 10 percent. The cap at 1
    // stops a long frame from carrying the needle past its target.
    const float step = std::min(1.0f, std::max(0.0f, zd::Time::deltaTime() * 5));
    needle->anchoredPosition = glm::mix(needle->anchoredPosition, positions[arrayIndex], step);
}

void GameMenuManager::ChangeArrowRotationDepenceOfVehicleSpeed() {
    auto* car = activeVehicle();
    auto* needle = arrow.get();
    // A maximum of zero or less would make the division below meaningless, so the needle keeps its
    // last angle.
    if (!car || !needle || car->maxEngineRPM <= 0) return;
    currentVehicleSpeedValue = car->engineRPM / car->maxEngineRPM;
    // A car with a broken wheel can report NaN revs; the needle rests rather than spin to nowhere.
    if (!std::isfinite(currentVehicleSpeedValue)) currentVehicleSpeedValue = 0;
    // With the default range, 0 gives 3.5 degrees, half revs give -1.25 and full revs -6.
    const float angle = HudFormat::needleAngle(currentVehicleSpeedValue, arrowRotationRange.x, arrowRotationRange.y);
    needle->gameObject().transform().setLocalEulerAngles({0, 0, angle});
}

void GameMenuManager::update() {
    if (InputManager::getSingleTouchBool("DriftMode")) {
        SoundEffects::playClick2();
        // Behaviour 2 switches to 1, and whatever else is selected switches to 2.
        if (auto* manager = zd::VehicleSceneManager::instance())
            manager->setBehavior(manager->behaviorSelectedIndex() == 2 ? 1 : 2);
    }
    if (InputManager::getSingleTouchBool("RestartButton")) {
        SoundEffects::playClick2();
        Restart();
    }
    if (InputManager::getSingleTouchBool("Front Lights")) {
        SoundEffects::playClick2();
        InputManager::frontLights = !InputManager::frontLights;
    }
    ChangeArrowPositionDepenceOfVehicleSpeed();
    ChangeArrowRotationDepenceOfVehicleSpeed();
}

void GameMenuManager::onDestroy() {
    // A newer manager may already have taken the slot, and its entry must survive this one's
    // destruction.
    if (_instance.get() == this) _instance = nullptr;
}

} // namespace ZantorGames
