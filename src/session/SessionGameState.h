// The game's state as the vehicle package sees it: which main scene runs, the game
// type and the profile's touch steering scheme. Install it once at start-up.
#pragma once

#include "platform/vehicle/VehicleGameState.h"

#include <functional>

namespace ZantorGames {

class SessionGameState : public zd::VehicleGameState {
public:
    bool isGarageScene() const override;
    bool isTrafficRun() const override;
    bool isArenaSession() const override;
    bool isRemoteCar(const zd::GameObject& car) const override;
    int controlType() const override;

    /// Whether a car belongs to another arena player; the arena plugs it in.
    static std::function<bool(const zd::GameObject&)>& remoteCarTest();
    /// Installs the one process-wide instance.
    static void install();
};

} // namespace ZantorGames
