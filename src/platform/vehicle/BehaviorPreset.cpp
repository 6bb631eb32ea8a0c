/*
 * Turns a set of handling values into a car's live settings. The factories start from the struct's
 * defaults and change what differs; applyTo copies the values over, so a later edit to the preset
 * does not reach the car.
 */
#include "platform/vehicle/BehaviorPreset.h"

#include "platform/vehicle/CarController.h"

namespace zd {

void BehaviorPreset::applyTo(CarController& car, bool withAssists) const {
    if (withAssists) {
        car.ABS = ABS;
        car.ESP = ESP;
        car.TCS = TCS;
        car.steeringHelper = steeringHelper;
    }
    car.tractionHelper = tractionHelper;
    car.applyCounterSteering = counterSteering;
    car.steerHelperLinearVelStrength = steerHelperLinearVelStrength;
    car.steerHelperAngularVelStrength = steerHelperAngularVelStrength;
    car.tractionHelperStrength = tractionHelperStrength;
    car.counterSteeringFactor = counterSteeringFactor;
    car.frontSidewaysGrip = frontSidewaysGrip;
    car.rearSidewaysGrip = rearSidewaysGrip;
    car.highspeedsteerAngle = highspeedsteerAngle;
}

BehaviorPreset BehaviorPreset::normal() {
    BehaviorPreset p;
    p.name = "Normal";
    return p;
}

BehaviorPreset BehaviorPreset::drift() {
    // Loose rear, the assists that fight a slide off, the car catches itself by counter-steering.
    BehaviorPreset p;
    p.name = "Drift";
    // Reaches the car only when applyTo runs with assists.
    p.ESP = p.TCS = false;
    p.steerHelperLinearVelStrength = 0.02f;
    p.steerHelperAngularVelStrength = 0;
    p.counterSteering = true;
    p.counterSteeringFactor = 0.6f;
    // The front stays at 1, so the rear has 30 % less side grip and lets go first.
    p.rearSidewaysGrip = 0.7f;
    p.highspeedsteerAngle = 25;
    return p;
}

} // namespace zd
