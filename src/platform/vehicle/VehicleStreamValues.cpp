/*
 * Copies a car's state into a plain record and writes such a record back onto a car. Both
 * directions run through one field list, and the caller's lambda decides which side is written.
 * The two enums and the wheel cambers need conversion or a loop, so capture() and applyTo() each
 * handle them separately and must be kept in step by hand.
 */
#include "platform/vehicle/VehicleStreamValues.h"

#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"

namespace zd {
namespace {

// One list of the shared fields, used in both directions so the two can never drift apart.
template <typename Car, typename Values, typename Copy> void eachField(Car& car, Values& s, Copy copy) {
    // The car's member always comes first and the record's second. A plain field added to the
    // record needs a line here as well; otherwise capture() leaves it at its default and applyTo()
    // never writes it.
    copy(car.gasInput, s.gasInput);
    copy(car.brakeInput, s.brakeInput);
    copy(car.steerInput, s.steerInput);
    copy(car.handbrakeInput, s.handbrakeInput);
    copy(car.boostInput, s.boostInput);
    copy(car.clutchInput, s.clutchInput);
    copy(car.currentGear, s.gear);
    copy(car.direction, s.direction);
    copy(car.changingGear, s.changingGear);
    copy(car.semiAutomaticGear, s.semiAutomaticGear);
    copy(car.fuelInput, s.fuelInput);
    copy(car.engineRunning, s.engineRunning);
    copy(car.lowBeamHeadLightsOn, s.lowBeamHeadLightsOn);
    copy(car.highBeamHeadLightsOn, s.highBeamHeadLightsOn);
    copy(car.applyEngineTorqueToExtraRearWheelColliders, s.applyEngineTorqueToExtraRearWheelColliders);
    copy(car.canGoReverseNow, s.canGoReverseNow);
    // From here on the list also holds tuning values and assist switches, so applyTo() replaces
    // the target car's setup as well as its inputs.
    copy(car.engineTorque, s.engineTorque);
    copy(car.brakeTorque, s.brakeTorque);
    copy(car.minEngineRPM, s.minEngineRPM);
    copy(car.maxEngineRPM, s.maxEngineRPM);
    copy(car.engineInertia, s.engineInertia);
    copy(car.useRevLimiter, s.useRevLimiter);
    copy(car.useExhaustFlame, s.useExhaustFlame);
    copy(car.highspeedsteerAngle, s.highspeedsteerAngle);
    copy(car.highspeedsteerAngleAtspeed, s.highspeedsteerAngleAtspeed);
    copy(car.antiRollFrontHorizontal, s.antiRollFrontHorizontal);
    copy(car.antiRollRearHorizontal, s.antiRollRearHorizontal);
    copy(car.antiRollVertical, s.antiRollVertical);
    copy(car.maxspeed, s.maxspeed);
    copy(car.engineHeat, s.engineHeat);
    copy(car.engineHeatMultiplier, s.engineHeatMultiplier);
    copy(car.totalGears, s.totalGears);
    copy(car.gearShiftingDelay, s.gearShiftingDelay);
    copy(car.gearShiftingThreshold, s.gearShiftingThreshold);
    copy(car.clutchInertia, s.clutchInertia);
    copy(car.NGear, s.NGear);
    copy(car.launched, s.launched);
    copy(car.ABS, s.ABS);
    copy(car.TCS, s.TCS);
    copy(car.ESP, s.ESP);
    copy(car.steeringHelper, s.steeringHelper);
    copy(car.tractionHelper, s.tractionHelper);
    copy(car.applyCounterSteering, s.applyCounterSteering);
    copy(car.useNOS, s.useNOS);
    copy(car.useTurbo, s.useTurbo);
}

} // namespace

VehicleStreamValues VehicleStreamValues::capture(const CarController& car) {
    VehicleStreamValues s;
    // The car is const here, so a lambda copying the wrong way would not compile.
    eachField(car, s, [](const auto& from, auto& to) { to = from; });
    // Scoped enums do not convert to int implicitly, which keeps them out of the shared list.
    // Left, for example, is stored as 2 and cast back to Left in applyTo().
    s.indicatorsOn = int(car.indicatorsOn);
    s.wheelType = int(car.wheelType);
    for (auto* w : car.wheels()) s.cambers.push_back(w->camber);
    return s;
}

void VehicleStreamValues::applyTo(CarController& car) const {
    eachField(car, *this, [](auto& to, const auto& from) { to = from; });
    car.indicatorsOn = IndicatorsOn(indicatorsOn);
    car.wheelType = WheelType(wheelType);
    const auto& wheels = car.wheels();
    // Stops at the shorter list: with 6 wheels and 4 cambers, wheels 4 and 5 keep their own
    // camber.
    for (size_t i = 0; i < wheels.size() && i < cambers.size(); ++i) wheels[i]->camber = cambers[i];
}

} // namespace zd
