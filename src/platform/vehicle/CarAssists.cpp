/*
 * Corrects a car's motion around its wheel simulation. Before the wheels run, the slide angle sets
 * their side grip; afterwards, forces and direct velocity changes limit roll, press the car down
 * and damp a slide or a wrong yaw rate. The slide angle is the shared measure, and tuning values
 * are read from the car each step. The steering helper also keeps a flag on the car that makes it
 * sit out the first step after a reset.
 */
#include "platform/vehicle/CarAssists.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace zd {

namespace {

constexpr float kHelperPush = 1.0f; // m/s², the most sideways acceleration the steering helper adds

} // namespace

float CarAssists::driftAngle(const Rigidbody& body) {
    vec3 v = body.velocity();
    vec3 up = body.rotation() * axis::up;
    // Drops the part along the car's own up axis, so bouncing or falling does not count as
    // sliding.
    v -= up * glm::dot(v, up);
    // Below 2 m/s the direction of travel is mostly noise, so no slide is reported.
    if (glm::length(v) < 2.0f) return 0;
    return signedAngle(body.rotation() * axis::forward, v, up);
}

void CarAssists::prepareWheels(CarController& car, Rigidbody& body) {
    const float drift = std::abs(driftAngle(body));
    // Extra front grip grows with the slide up to 30 degrees: at strength 0.1 a 15 degree slide
    // gives 1.05. Grip is rebuilt from the car's fields each step, so the bonus never piles up.
    float help = car.tractionHelper ? 1 + car.tractionHelperStrength * std::clamp(drift / 30.0f, 0.0f, 1.0f) : 1.0f;
    for (WheelCollider* w : car.wheels()) w->sidewaysGrip = (w->isFront() ? car.frontSidewaysGrip * help : car.rearSidewaysGrip);
}

void CarAssists::antiRoll(CarController& car, Rigidbody& body) {
    // Each axle's bar resists the difference between its left and right compression.
    for (bool front : {true, false}) {
        WheelCollider *left = nullptr, *right = nullptr;
        for (WheelCollider* w : car.wheels()) {
            if (w->isFront() != front) continue;
            if (w->side() < 0 && !left) left = w;
            if (w->side() >= 0 && !right) right = w;
        }
        // A bar needs a wheel on both sides; an axle with one side missing gets no force.
        if (!left || !right) continue;
        float k = front ? car.antiRollFrontHorizontal : car.antiRollRearHorizontal;
        // Compressions of 0.6 left and 0.4 right at 8000 give 1600: plus on the left, minus on the
        // right, so the pair adds no net load.
        float f = (left->compression() - right->compression()) * k;
        // The bar holds up the more compressed side and lets the other side down.
        left->applyAntiRoll(body, f);
        right->applyAntiRoll(body, -f);
    }
    if (car.antiRollVertical == 0) return;
    float front = 0, rear = 0;
    int nf = 0, nr = 0;
    for (WheelCollider* w : car.wheels()) {
        (w->isFront() ? front : rear) += w->compression();
        ++(w->isFront() ? nf : nr);
    }
    if (!nf || !nr) return;
    // Same idea front to rear, on axle averages. Dividing by the wheel count keeps the two axle
    // totals equal and opposite even when the counts differ.
    float f = (front / nf - rear / nr) * car.antiRollVertical;
    for (WheelCollider* w : car.wheels()) w->applyAntiRoll(body, w->isFront() ? f / nf : -f / nr);
}

void CarAssists::steeringHelper(CarController& car, Rigidbody& body, float dt) {
    vec3 fwd = body.rotation() * axis::forward;
    float yaw = glm::degrees(std::atan2(fwd.x, fwd.z));
    if (car._hasYaw && car.steeringHelper) {
        bool grounded = std::all_of(car.wheels().begin(), car.wheels().end(), [](WheelCollider* w) { return w->isGrounded(); });
        const float drift = driftAngle(body);
        // Under 1 degree there is nothing to correct, and from 60 degrees on the car counts as
        // spun and is left alone.
        if (grounded && std::abs(drift) > 1 && std::abs(drift) < 60) {
            // Pulls the velocity toward the heading while the car slides, but no harder than a
            // modest sideways push: the helper catches a slide, it must not add grip in a bend.
            const vec3 up = body.rotation() * axis::up;
            const vec3 v = body.velocity();
            const float speed = std::max(glm::length(v - up * glm::dot(v, up)), 1.0f);
            float turn = glm::radians(-drift) * std::clamp(car.steerHelperLinearVelStrength * dt * 5, 0.0f, 1.0f);
            // Turning a velocity by a small angle changes it sideways by speed times angle, so
            // this angle caps the push at kHelperPush. At 20 m/s and a 0.02 s step the cap is
            // 0.001 rad.
            const float most = kHelperPush * dt / speed;
            turn = std::clamp(turn, -most, most);
            // A rotation keeps the length of the velocity: the helper redirects the car without
            // speeding it up or braking it.
            body.setVelocity(glm::angleAxis(turn, up) * v);
            vec3 w = body.angularVelocity();
            float yawRate = glm::dot(w, up);
            body.setAngularVelocity(w - up * yawRate * std::clamp(car.steerHelperAngularVelStrength * 0.1f, 0.0f, 1.0f));
        }
    }
    car._lastYaw = yaw;
    car._hasYaw = true;
}

void CarAssists::stabilityControl(CarController& car, Rigidbody& body, float dt) {
    if (!car.ESP || car.speed < 15) return;
    float wheelbase = 2.6f;
    float zFront = -1e9f, zRear = 1e9f;
    for (WheelCollider* w : car.wheels()) {
        float z = body.transform().inverseTransformPoint(w->transform().position()).z;
        zFront = std::max(zFront, z);
        zRear = std::min(zRear, z);
    }
    // Measured from the foremost and rearmost wheels; 2.6 m stands in when they give no spread.
    if (zFront > zRear) wheelbase = zFront - zRear;
    float steer = 0;
    for (WheelCollider* w : car.wheels())
        if (w->isFront()) steer = w->steerAngle;
    vec3 up = body.rotation() * axis::up;
    float v = car.forwardSpeed / 3.6f;
    // Yaw rate of a car that follows its front wheels without slipping: 20 m/s at 3 degrees on 2.7
    // m gives about 0.39 rad/s. Signed speed flips it in reverse.
    float wanted = v * std::tan(glm::radians(steer)) / wheelbase;
    float actual = glm::dot(body.angularVelocity(), up);
    float error = actual - wanted;
    // Small differences are normal tyre slip; correcting them would fight the driver in ordinary
    // bends.
    if (std::abs(error) < 0.15f) return;
    body.addTorque(-up * error * std::clamp(car.ESPStrength * dt * 6, 0.0f, 1.0f), ForceMode::VelocityChange);
}

void CarAssists::apply(CarController& car, Rigidbody& body, float dt) {
    antiRoll(car, body);
    vec3 v = body.velocity();
    // Grows with the square of speed: a factor of 2 at 20 m/s presses with 800 N, along the car's
    // own down axis.
    body.addForce(-(body.rotation() * axis::up) * car.downForce * glm::dot(v, v));
    steeringHelper(car, body, dt);
    stabilityControl(car, body, dt);
}

} // namespace zd
