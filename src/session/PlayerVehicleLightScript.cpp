#include "session/PlayerVehicleLightScript.h"

#include "platform/core/GameObject.h"

namespace ZantorGames {

std::function<bool()>& PlayerVehicleLightScript::nightTrafficRun() {
    static std::function<bool()> f;
    return f;
}

void PlayerVehicleLightScript::awake() {
    auto& night = nightTrafficRun();
    gameObject().setActive(night && night());
}

} // namespace ZantorGames
