/*
 * Asks the hook once, on waking, whether the object stays active; the default answer is no.
 */
#include "session/PlayerVehicleLightScript.h"

#include "platform/core/GameObject.h"

namespace ZantorGames {

zd::Hook<bool()>& PlayerVehicleLightScript::nightTrafficRun() {
    static zd::Hook<bool()> h([] { return false; });
    return h;
}

void PlayerVehicleLightScript::awake() { gameObject().setActive(nightTrafficRun()()); }

} // namespace ZantorGames
