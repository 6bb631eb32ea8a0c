#include "contracts/FreeRoamMode.h"

#include "platform/core/Time.h"
#include "session/GameScript.h"
#include "session/GameUIController.h"
#include "session/GameUITimer.h"

namespace ZantorGames {

void FreeRoamMode::begin(GameScript& game) {
    game.removePursuitObjects();
    game.startFromStartMarker();
}

void FreeRoamMode::update(GameScript& game) {
    if (!game.playerCar()) return;
    _drivingTime += zd::Time::deltaTime();
    auto* hud = GameUIController::instance();
    if (auto* timer = hud ? hud->getTimer() : nullptr) timer->setTimer(_drivingTime);
}

} // namespace ZantorGames
