// Engine, clutch and gearbox of a car for one physics step: revs from the driven wheels,
// torque from the curve with turbo and boost, automatic shifts and reverse, fuel and
// heat; it ends by setting the motor and brake torque of every wheel.
#pragma once

namespace zd {

class CarController;

class CarPowertrain {
public:
    static void update(CarController& car, float dt);
    /// Share of the peak torque at these revs, from the car's curve.
    static float torqueShare(const CarController& car, float rpm);
    static bool isDriven(const CarController& car, int wheelIndex);

private:
    static void shiftGears(CarController& car, float dt, float drive, float roadRpm);
    static void autoReverse(CarController& car);
    static float engineTorqueNow(CarController& car, float dt, float drive);
};

} // namespace zd
