/*
 * Starts a session with empty contract state, counts driving time and shows it while no contract
 * runs, then clears the contract state again at the end.
 */
#include "contracts/FreeRoamMode.h"

#include "contracts/ContractsDataScript.h"
#include "platform/core/Time.h"
#include "session/GameScript.h"
#include "session/GameUIController.h"
#include "session/GameUITimer.h"

namespace ZantorGames {

void FreeRoamMode::begin(GameScript& game) {
    Contracts::ContractsDataScript::instance().reset();
    game.removePursuitObjects();
    game.startFromStartMarker();
}

void FreeRoamMode::update(GameScript& game) {
    if (!game.playerCar()) return;
    // Counted during a contract too, so the read-out later resumes with that time included.
    _drivingTime += zd::Time::deltaTime();
    // A running contract counts its own time down on the same read-out.
    if (Contracts::ContractsDataScript::instance().currentContract) return;
    auto* hud = GameUIController::instance();
    if (auto* timer = hud ? hud->getTimer() : nullptr) timer->setTimer(_drivingTime);
}

void FreeRoamMode::end(GameScript&) { Contracts::ContractsDataScript::instance().reset(); }

} // namespace ZantorGames
