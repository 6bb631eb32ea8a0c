// What the vehicle package needs to know about the game it runs in. The game implements
// this and installs it; without one, a neutral state is used (not the garage, not a
// traffic run, not the arena, left/right buttons).
#pragma once

namespace zd {

class GameObject;

class VehicleGameState {
public:
    virtual ~VehicleGameState() = default;
    /// The current main scene is the garage (cars there are silent show pieces).
    virtual bool isGarageScene() const { return false; }
    virtual bool isTrafficRun() const { return false; }
    virtual bool isArenaSession() const { return false; }
    /// The car belongs to another arena player and follows the network.
    virtual bool isRemoteCar(const GameObject& /*car*/) const { return false; }
    /// Touch steering scheme: 0 left/right buttons, 1 tilt, 2 on-screen wheel.
    virtual int controlType() const { return 0; }

    static const VehicleGameState& current();
    /// Installs the game's state (not owned); null restores the neutral one.
    static void install(const VehicleGameState* state);
};

} // namespace zd
