#include "session/SessionGameState.h"

#include "data/PlayerModel.h"
#include "flow/GameManager.h"
#include "flow/WorldManager.h"

namespace ZantorGames {

bool SessionGameState::isGarageScene() const {
    return WorldManager::instance().currentMainWorld() == Enums::MainWorlds::Garage;
}

bool SessionGameState::isTrafficRun() const { return GameManager::isTraffic(); }

bool SessionGameState::isArenaSession() const { return GameManager::Instance().gameType == Enums::GameType::Arena; }

bool SessionGameState::isRemoteCar(const zd::GameObject& car) const {
    auto& test = remoteCarTest();
    return test && test(car);
}

int SessionGameState::controlType() const { return static_cast<int>(PlayerModel::instance().controlType()); }

std::function<bool(const zd::GameObject&)>& SessionGameState::remoteCarTest() {
    static std::function<bool(const zd::GameObject&)> f;
    return f;
}

void SessionGameState::install() {
    static SessionGameState state;
    zd::VehicleGameState::install(&state);
}

} // namespace ZantorGames
