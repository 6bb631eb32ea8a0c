// A light object of the player's car that only shows on the night highway.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Hook.h"

namespace ZantorGames {

class PlayerVehicleLightScript : public zd::Component {
public:
    /// True while a traffic run on the night highway is under way; the traffic mode plugs it in.
    static zd::Hook<bool()>& nightTrafficRun();
    void awake() override;
};

} // namespace ZantorGames
