// What the vehicle package needs to know about the game it runs in, asked in the
// package's own terms. The game implements this and installs it; without one a neutral
// state is used (cars are real cars, normal input rules, the first car is the player's).
#pragma once

namespace zd {

class GameObject;

/// Which rules shape the player's input.
enum class InputRules { Normal, TrafficRun };

/// How the touch controls steer.
enum class SteeringScheme { Buttons = 0, Tilt = 1, Wheel = 2 };

class VehicleGameState {
public:
    virtual ~VehicleGameState() = default;
    /// Cars created now are silent show pieces: no effects, sounds, damage or engine.
    virtual bool carsAreShowPieces() const { return false; }
    virtual InputRules inputRules() const { return InputRules::Normal; }
    /// The game registers the player's car itself; the scene manager must not take the first car it sees.
    virtual bool gameRegistersPlayerCar() const { return false; }
    /// The car copies another machine's car over the network; that machine decides its damage.
    virtual bool followsNetwork(const GameObject& /*car*/) const { return false; }
    virtual SteeringScheme steeringScheme() const { return SteeringScheme::Buttons; }

    static const VehicleGameState& current();
    /// Installs the game's state (not owned); null restores the neutral one.
    static void install(const VehicleGameState* state);
};

} // namespace zd
