// The game's state as the vehicle package sees it: show pieces in the garage, the
// running session's mode for the input rules, the player's car and network copies,
// and the profile's touch steering scheme. Install it once at start-up.
#pragma once

#include "platform/vehicle/VehicleGameState.h"

namespace ZantorGames {

class SessionGameState : public zd::VehicleGameState {
public:
    bool carsAreShowPieces() const override;
    zd::InputRules inputRules() const override;
    bool gameRegistersPlayerCar() const override;
    bool followsNetwork(const zd::GameObject& car) const override;
    zd::SteeringScheme steeringScheme() const override;

    /// Installs the one process-wide instance.
    static void install();
};

} // namespace ZantorGames
