// Every value of a car controller that the arena's state stream mirrors, in stream
// order, with the wheels' cambers. capture() reads a car, applyTo() writes another.
#pragma once

#include "platform/vehicle/VehicleTypes.h"

#include <vector>

namespace zd {

class CarController;

struct VehicleStreamValues {
    float gasInput = 0, brakeInput = 0, steerInput = 0, handbrakeInput = 0, boostInput = 0, clutchInput = 0;
    int gear = 0;
    int direction = 1;
    bool changingGear = false;
    bool semiAutomaticGear = false;
    float fuelInput = 1;
    bool engineRunning = false;
    bool lowBeamHeadLightsOn = false;
    bool highBeamHeadLightsOn = false;
    int indicatorsOn = 0;
    std::vector<float> cambers; ///< one per wheel, in wheel order
    bool applyEngineTorqueToExtraRearWheelColliders = true;
    int wheelType = 1;
    bool canGoReverseNow = false;
    float engineTorque = 0, brakeTorque = 0, minEngineRPM = 0, maxEngineRPM = 0, engineInertia = 0;
    bool useRevLimiter = false, useExhaustFlame = false;
    float highspeedsteerAngle = 0, highspeedsteerAngleAtspeed = 0;
    float antiRollFrontHorizontal = 0, antiRollRearHorizontal = 0, antiRollVertical = 0;
    float maxspeed = 0, engineHeat = 0, engineHeatMultiplier = 0;
    int totalGears = 0;
    float gearShiftingDelay = 0, gearShiftingThreshold = 0, clutchInertia = 0;
    bool NGear = false;
    float launched = 0;
    bool ABS = false, TCS = false, ESP = false, steeringHelper = false, tractionHelper = false, applyCounterSteering = false;
    bool useNOS = false, useTurbo = false;

    static VehicleStreamValues capture(const CarController& car);
    /// Cambers beyond the car's wheel count are ignored; missing ones leave the wheel as it is.
    void applyTo(CarController& car) const;
    bool operator==(const VehicleStreamValues&) const = default;
};

} // namespace zd
