// A headless engine with the game's data assets and the car content registered,
// over a fresh in-memory save store; helpers to make a car and read its wheels.
#pragma once

#include "data/DataFixture.h"
#include "garage/VehicleCustomizer.h"
#include "garage/VehicleWheelsCustomizer.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"

#include <string>

namespace ZantorGames::test {

class CustomizerFixture : public DataFixture {
protected:
    CustomizerFixture();

    /// The stored settings of a car, for writing values before it is built.
    CarData& carData(Enums::Cars car = Enums::Cars::G63);
    /// Instantiates the car's template and lets its customisers run their start-up.
    zd::GameObject* makeCar(Enums::Cars car = Enums::Cars::G63, int frames = 3);
    /// Name of the first live child of a wheel holder whose name starts with `prefix`.
    static std::string partName(zd::GameObject& holder, const std::string& prefix);

    static VehicleCustomizer& body(zd::GameObject* car) { return *car->getComponent<VehicleCustomizer>(); }
    static VehicleWheelsCustomizer& wheels(zd::GameObject* car) { return *car->getComponent<VehicleWheelsCustomizer>(); }
    static zd::CarController& controller(zd::GameObject* car) { return *car->getComponent<zd::CarController>(); }
};

} // namespace ZantorGames::test
