// A driving-behaviour preset: the assists and grip balance the scene manager puts on
// the player's car (index 1 normal, index 2 drift).
#pragma once

#include <string>

namespace zd {

class CarController;

struct BehaviorPreset {
    std::string name;
    bool ABS = true, ESP = true, TCS = true, steeringHelper = true, tractionHelper = true, counterSteering = false;
    float steerHelperLinearVelStrength = 0.1f;
    float steerHelperAngularVelStrength = 0.1f;
    float tractionHelperStrength = 0.1f;
    float counterSteeringFactor = 0.5f;
    float frontSidewaysGrip = 1;
    float rearSidewaysGrip = 1;
    float highspeedsteerAngle = 12;

    /// `withAssists` false leaves the car's ABS, ESP, TCS and steering-helper switches,
    /// which belong to the player's own settings, and puts on the rest.
    void applyTo(CarController& car, bool withAssists = true) const;
    static BehaviorPreset normal();
    static BehaviorPreset drift();
};

} // namespace zd
