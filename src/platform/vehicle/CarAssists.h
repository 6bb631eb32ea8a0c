// The body-level helpers of a car, run after the wheels each physics step: anti-roll
// bars, down-force, the steering helper (velocity follows the heading), stability
// control (yaw-rate correction) and the grip the traction helper adds while sliding.
#pragma once

namespace zd {

class CarController;
class Rigidbody;

class CarAssists {
public:
    /// Before the wheels: side grip and counter-steering from the current slide.
    static void prepareWheels(CarController& car, Rigidbody& body);
    /// After the wheels.
    static void apply(CarController& car, Rigidbody& body, float dt);
    /// Angle from the heading to the direction of travel (degrees, positive to the right).
    static float driftAngle(const Rigidbody& body);

private:
    static void antiRoll(CarController& car, Rigidbody& body);
    static void steeringHelper(CarController& car, Rigidbody& body, float dt);
    static void stabilityControl(CarController& car, Rigidbody& body, float dt);
};

} // namespace zd
