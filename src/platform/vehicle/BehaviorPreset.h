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

    void applyTo(CarController& car) const;
    static BehaviorPreset normal();
    static BehaviorPreset drift();
};

} // namespace zd
