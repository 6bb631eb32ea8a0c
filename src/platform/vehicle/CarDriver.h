// Who drives a car: the car controller asks its driver for this step's input at the
// start of every physics step. The player's input, an AI, a network replica; a car
// with no driver holds still with its handbrake on.
#pragma once

#include "platform/vehicle/VehicleTypes.h"

namespace zd {

class CarController;

class CarDriver {
public:
    virtual ~CarDriver() = default;
    /// Fills `in` for this step; it holds the inputs the car used last step.
    virtual void drive(CarController& car, float dt, CarInputs& in) = 0;
    /// Not the player's own hands (AI, network): drives a car whose external-input flag is on.
    virtual bool external() const { return true; }
};

/// The player's input (keyboard, gamepad, touch, summed in DriverInputs). One car at a
/// time holds it: handing it to a car takes it from the one that had it.
class PlayerDriver final : public CarDriver {
public:
    static PlayerDriver& instance();
    /// Makes `car` the player's car; null leaves every car without the player.
    static void handTo(CarController* car);
    /// The car that holds the player's input now, if any.
    static CarController* car();

    void drive(CarController& car, float dt, CarInputs& in) override;
    bool external() const override { return false; }

private:
    PlayerDriver() = default;
};

/// Inputs set from outside each step, as a car copied from the network receives them.
class ReplicaDriver final : public CarDriver {
public:
    CarInputs inputs;
    void drive(CarController&, float, CarInputs& in) override { in = inputs; }
};

} // namespace zd
