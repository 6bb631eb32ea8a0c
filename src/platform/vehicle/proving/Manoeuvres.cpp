/*
 * Measures a car by driving it through scripted runs. A run builds its track, gets a settled car
 * from spawn(), then sets the pedals and steps the engine frame by frame until a goal or a time
 * limit, and hands the car to finish(). Time is counted as kFrame per step, so the figures hold
 * only if a step advances the world by 1/60 s. The track is a local declared before the car, so it
 * outlives the car's removal.
 */
#include "platform/vehicle/proving/Manoeuvres.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace zd::proving {

namespace {

constexpr float kFrame = 1.0f / 60;

// Zero along +Z and growing towards +X, so a positive steering error means turn right.
float yawOf(vec3 fwd) { return std::atan2(fwd.x, fwd.z); }

// Brings an angle into -pi..pi, so a heading error across the seam, say 179 to -179 degrees,
// steers by 2 degrees and not by 358.
float wrapAngle(float a) {
    while (a > glm::pi<float>()) a -= glm::two_pi<float>();
    while (a < -glm::pi<float>()) a += glm::two_pi<float>();
    return a;
}

// Also lets go of the handbrake, so the first control frame of a run releases the car that spawn()
// parked.
void pedals(CarController& car, float gas, float brake, float steer) {
    car.gasInput = gas;
    car.brakeInput = brake;
    car.steerInput = std::clamp(steer, -1.0f, 1.0f);
    car.handbrakeInput = 0;
}

// Body and wheels get the same speed, so the tyres do not start out slipping; 36 km/h becomes 10
// m/s for both.
void setMoving(CarController& car, float kmh) {
    const vec3 v = car.transform().forward() * (kmh / 3.6f);
    car.rigidbody()->setVelocity(v);
    for (auto* w : car.wheels()) w->matchGroundSpeed(kmh / 3.6f);
}

/// How far a body axis leans out of the horizontal (degrees).
float tiltDegrees(vec3 bodyAxis) { return glm::degrees(std::asin(std::clamp(std::abs(bodyAxis.y), 0.0f, 1.0f))); }

} // namespace

// Returns null when the maker does; each run checks for that, and finish() accepts null.
CarController* Manoeuvres::spawn(vec3 at, quat rotation) {
    _engine.step(); // the last run's track goes at the end of a frame
    CarController* car = _make(at, rotation);
    if (!car) return nullptr;
    car->externalController = true;
    // Parked on the handbrake: a held foot brake would engage reverse.
    pedals(*car, 0, 0, 0);
    car->handbrakeInput = 1;
    // Let the springs and the template's own set-up settle before the run starts.
    _engine.runFrames(60);
    return car;
}

void Manoeuvres::finish(CarController* car) {
    if (car) GameObject::destroy(&car->gameObject());
    _engine.step();
}

void Manoeuvres::holdLine(CarController& car, float kmh) {
    const vec3 pos = car.transform().position(), fwd = car.transform().forward();
    // Keep on x = 0 heading +Z: aim back at the line a few car lengths ahead.
    const float wanted = std::atan2(-pos.x, 15.0f);
    // One metre right of the line and heading straight, wanted is about -0.067 rad, which gives a
    // steer of -0.2.
    const float steer = wrapAngle(wanted - yawOf(fwd)) * 3;
    if (kmh < 0) pedals(car, 1, 0, steer);
    else {
        const float err = kmh - car.speed;
        // Full throttle from about 6.7 km/h too slow, easing to none at the target. Up to 4 km/h
        // too fast the car coasts, so throttle and brake do not alternate around the target.
        pedals(car, std::clamp(err * 0.15f, 0.0f, 1.0f), err < -4 ? 0.3f : 0.0f, steer);
    }
}

float Manoeuvres::zeroToHundred() {
    ProvingGround ground;
    ground.strip(kAsphalt, 60, 1000);
    CarController* car = spawn();
    float t = 0;
    while (car && car->speed < 100 && t < 30) {
        holdLine(*car, -1);
        _engine.step();
        t += kFrame;
    }
    // The loop also ends on the time limit, so the speed is checked again before t counts as a
    // result.
    const float result = car && car->speed >= 100 ? t : -1;
    finish(car);
    return result;
}

float Manoeuvres::topSpeed() {
    ProvingGround ground;
    ground.strip(kAsphalt, 60, 6000);
    CarController* car = spawn();
    float best = 0;
    for (float t = 0; car && t < 60; t += kFrame) {
        holdLine(*car, -1);
        _engine.step();
        best = std::max(best, car->speed);
    }
    finish(car);
    return best;
}

float Manoeuvres::stoppingDistance(bool abs) {
    ProvingGround ground;
    ground.strip(kAsphalt, 60, 600);
    CarController* car = spawn();
    if (!car) return -1;
    car->ABS = abs;
    setMoving(*car, 100);
    for (int i = 0; i < 3; ++i) { // a frame may hold no physics step
        holdLine(*car, 100);
        _engine.step();
    }
    const vec3 start = car->transform().position();
    for (float t = 0; car->speed > 0.5f && t < 20; t += kFrame) {
        pedals(*car, 0, 1, 0);
        _engine.step();
    }
    // Straight-line distance between the two positions, not the length of the path driven.
    const float d = glm::length(car->transform().position() - start);
    finish(car);
    return d;
}

float Manoeuvres::lateralGrip(float radius) {
    ProvingGround ground;
    // For a radius of 50 m the pad is 300 m square; the circle reaches x = 100, which leaves 50 m
    // to run wide.
    ground.flat(kAsphalt, radius * 6);
    CarController* car = spawn();
    if (!car) return 0;
    // A right-hand circle through the origin, centred on +X.
    const vec3 centre(radius, 0, 0);
    float wheelbase = 2.8f;
    // The wheelbase is the spread of the wheels along the car's own Z axis; 2.8 m stands in if
    // they show none.
    float front = -1e9f, rear = 1e9f;
    for (auto* w : car->wheels()) {
        float z = car->transform().inverseTransformPoint(w->transform().position()).z;
        front = std::max(front, z), rear = std::min(rear, z);
    }
    if (front > rear) wheelbase = front - rear;
    float target = 30, best = 0, inBand = 0;
    for (float t = 0; t < 120; t += kFrame) {
        const vec3 pos = car->transform().position(), fwd = car->transform().forward();
        vec3 out = pos - centre;
        out.y = 0;
        const float r = glm::length(out);
        out /= std::max(r, 1e-3f);
        // Clockwise seen from above: at the origin out is -X and the tangent +Z, the way the car
        // was spawned.
        const vec3 tangent(out.z, 0, -out.x);
        // Too far out turns the wanted heading towards the centre, too far in away from it: 2 m
        // wide adds 0.16 rad, capped at 0.5.
        const float wanted = yawOf(tangent) + std::clamp((r - radius) * 0.08f, -0.5f, 0.5f);
        // The angle the circle needs by geometry alone, about 3.2 degrees for 2.8 m on 50 m; the
        // heading error only corrects around it.
        const float feedForward = glm::degrees(std::atan(wheelbase / radius));
        // The steering lock shrinks with speed; ask for the angle, not a share of the lock.
        const float lock = std::max(car->steerAngle + (car->highspeedsteerAngle - car->steerAngle) *
                                                          std::clamp(car->speed / std::max(car->highspeedsteerAngleAtspeed, 1.0f), 0.0f, 1.0f),
                                    1.0f);
        const float steer = (feedForward + glm::degrees(wrapAngle(wanted - yawOf(fwd))) * 2) / lock;
        const float err = target - car->speed;
        pedals(*car, std::clamp(err * 0.15f, 0.0f, 1.0f), err < -4 ? 0.3f : 0.0f, steer);
        _engine.step();
        const bool onLine = std::abs(r - radius) < 2.0f && t > 4;
        // Leaving the 2 m band restarts the count, so a speed enters best only after two unbroken
        // seconds on the line.
        inBand = onLine ? inBand + kFrame : 0;
        if (inBand > 2) best = std::max(best, car->speed);
        if (std::abs(r - radius) > 8 && t > 4) break;
        if (inBand > 1) target += 1.0f * kFrame; // a km/h a second once settled
    }
    finish(car);
    const float v = best / 3.6f;
    // Centripetal acceleration in g: 72 km/h is 20 m/s, and 400 / 50 / 9.81 gives about 0.82.
    return v * v / radius / 9.81f;
}

float Manoeuvres::speedUpSlope(Surface surface, float degrees, float metres) {
    ProvingGround ground;
    const vec3 along = ground.slope(surface, degrees, metres + 120);
    // Points up out of the slope; on the level it is +Y.
    const vec3 normal = glm::cross(along, axis::right);
    CarController* car = spawn(along * 8.0f, lookRotation(along, normal));
    float speed = 0;
    for (float t = 0; car && t < 40; t += kFrame) {
        holdLine(*car, -1);
        _engine.step();
        // The car starts 8 m up the slope, so this is `metres` of travel. If it never gets there,
        // speed stays 0.
        if (glm::dot(car->transform().position(), along) >= metres + 8) {
            speed = car->speed;
            break;
        }
    }
    finish(car);
    return speed;
}

bool Manoeuvres::climbs(float degrees) {
    ProvingGround ground;
    const vec3 along = ground.slope(kGrass, degrees, 60);
    const vec3 normal = glm::cross(along, axis::right);
    CarController* car = spawn(along * 6.0f, lookRotation(along, normal));
    bool made = false;
    for (float t = 0; car && t < 12 && !made; t += kFrame) {
        holdLine(*car, -1);
        _engine.step();
        // 15 m beyond the start at 6 m.
        made = glm::dot(car->transform().position(), along) >= 21;
    }
    finish(car);
    return made;
}

float Manoeuvres::steepestClimb(float from, float to, float stepDegrees) {
    float best = 0;
    // The small margin keeps rounding in the summed angle from dropping the last step. The first
    // failure ends the search, and a failure at `from` returns 0.
    for (float a = from; a <= to + 1e-3f; a += stepDegrees) {
        if (!climbs(a)) break;
        best = a;
    }
    return best;
}

// Lays no track itself: the caller must have built one and keep it alive until this returns.
Crossing Manoeuvres::cross(float kmh) {
    Crossing c;
    CarController* car = spawn();
    if (!car) return {false};
    setMoving(*car, kmh);
    for (float t = 0; t < 6; t += kFrame) {
        holdLine(*car, kmh);
        _engine.step();
        const quat r = car->transform().rotation();
        c.maxRoll = std::max(c.maxRoll, tiltDegrees(r * axis::right));
        c.maxPitch = std::max(c.maxPitch, tiltDegrees(r * axis::forward));
        // A window about one frame wide picks the speed 1.5 s in; at 60 km/h that is some 25 m
        // along, past an obstacle at 20 m.
        if (t > 1.5f && t < 1.5f + kFrame) c.speedAfter = car->speed;
    }
    // Within about 37 degrees of vertical.
    c.upright = car->transform().up().y > 0.8f;
    finish(car);
    return c;
}

Crossing Manoeuvres::overStep(float kmh, float yawDegrees, float height) {
    ProvingGround ground;
    ground.step(height, 20, yawDegrees);
    return cross(kmh);
}

Crossing Manoeuvres::overRails(float kmh, float yawDegrees) {
    ProvingGround ground;
    ground.railCrossing(20, yawDegrees);
    return cross(kmh);
}

} // namespace zd::proving
