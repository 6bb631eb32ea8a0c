// Builds a plain drivable car from a few dimensions: a box body on a rigid body, four
// wheels with visual stand-ins, and a car controller. Content builders start from it;
// samples, tests and benchmarks use it as is.
#pragma once

#include "platform/core/Math.h"

#include <string>

namespace zd {

class GameObject;
class CarController;

/// What a plain car is built from: its name, mass and dimensions.
struct CarBuildSheet {
    std::string name = "Car";
    float mass = 1800;          ///< kg
    vec3 bodySize{1.8f, 0.7f, 4.4f};
    float bodyLift = 0.25f;     ///< body box centre above the wheel mounts (m)
    float wheelbase = 2.7f;     ///< m
    float track = 1.6f;         ///< m
    float wheelRadius = 0.35f;
    float suspensionDistance = 0.2f;
    float spring = 35000;
    float damper = 3500;
    vec3 centerOfMass{0, -0.1f, 0};
    int layer = 13;             ///< the cars' layer
};

class CarBuilder {
public:
    /// The car's root object, active, at `position` facing `rotation`'s forward.
    static GameObject* build(const CarBuildSheet& sheet, vec3 position, quat rotation = quat(1, 0, 0, 0));
    static CarController* controllerOf(GameObject* car);
};

} // namespace zd
