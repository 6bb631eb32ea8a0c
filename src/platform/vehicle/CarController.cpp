/*
 * Runs a car through its physics step: measure speed, take the driver's inputs, update the
 * powertrain, set grip and steering, simulate the wheels, apply their impulses, then the body
 * assists. Each stage reads what the earlier ones left in the controller's public fields, so the
 * order matters. Waking finds the body and wheels and decides whether this is a show car, which
 * gets no damage record, effects or running engine. Without a body or wheels the physics step does
 * nothing.
 */
#include "platform/vehicle/CarController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarAssists.h"
#include "platform/vehicle/CarDamage.h"
#include "platform/vehicle/CarInputRules.h"
#include "platform/vehicle/CarPowertrain.h"
#include "platform/vehicle/CarDriver.h"
#include "platform/vehicle/VehicleGameState.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "platform/vehicle/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace zd {

CarController::CarController() = default;
// Defined here, where CarDamage is a complete type; the header only declares it, and a unique_ptr
// cannot destroy an incomplete type.
CarController::~CarController() = default;

void CarController::awake() {
    Rigidbody* rb = gameObject().getComponent<Rigidbody>();
    if (!rb) {
        rb = gameObject().addComponent<Rigidbody>();
        rb->setMass(1800);
    }
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    _body = rb;
    collectWheels();
    // Body and wheels are in place by now, so the scene manager receives a car that already has
    // both.
    VehicleSceneManager::carCreated(*this);
    // Decided once, on waking; a later change of game state does not turn a show car into a driven
    // one.
    _inGarage = VehicleGameState::current().carsAreShowPieces();
    // A show car in the garage stops here: no effects, no sounds, no damage, no preset, engine off.
    if (_inGarage) return;
    _effects = GameObject::create("All Contact Particles", &gameObject());
    _sounds = GameObject::create("All Audio Sources", &gameObject());
    _damage = std::make_unique<CarDamage>();
    VehicleSceneManager::applyBehaviorTo(*this);
    startEngine();
}

void CarController::start() {
    // Second chance for a car whose wheels were added after it woke.
    if (_wheels.empty()) collectWheels();
}

void CarController::collectWheels() {
    _wheels = gameObject().getComponentsInChildren<WheelCollider>(true);
    for (auto* w : _wheels) w->measurePlacement();
}

void CarController::startEngine() {
    // An empty tank blocks the start only when fuel is being consumed; otherwise fuelInput is
    // ignored.
    if (fuelInput <= 0 && useFuelConsumption) return;
    engineRunning = true;
    // Lifts the revs to idle but does not pull down an engine that is already turning faster.
    engineRPM = std::max(engineRPM, minEngineRPM);
}

void CarController::killEngine() { engineRunning = false; }

float CarController::currentSteerAngle() const {
    // Blends from the low-speed to the high-speed angle: with 40 and 12 degrees and 120 km/h, 60
    // km/h gives 26 degrees. The floor of 1 avoids dividing by zero.
    float t = std::clamp(speed / std::max(highspeedsteerAngleAtspeed, 1.0f), 0.0f, 1.0f);
    return steerAngle + (highspeedsteerAngle - steerAngle) * t;
}

// Starts from the current inputs, lets the driver or a rule change them, then clamps and stores
// them. A driver therefore sees the previous step's values, and a path that changes nothing keeps
// them.
void CarController::readInputs(float dt) {
    CarInputs in{gasInput, brakeInput, steerInput, handbrakeInput, boostInput, clutchInput};
    const bool traffic = VehicleGameState::current().inputRules() == InputRules::TrafficRun;
    if (externalController) {
        // Someone else writes the inputs; the player's hands never reach such a car.
        if (_driver && _driver->external()) _driver->drive(*this, dt, in);
    } else if (!_driver) {
        CarInputRules::uncontrolled(in, false);
    } else if (canControl) {
        _driver->drive(*this, dt, in);
        if (traffic) {
            vec3 fwd = transform().forward();
            float yaw = glm::degrees(std::atan2(fwd.x, fwd.z));
            // Runs after the driver, so the traffic rules have the last word on what the player
            // asked for.
            CarInputRules::traffic(in, speed, yaw, steerAngle, direction);
        }
    } else {
        // There is a driver, but control is switched off; unlike a car with nobody in it, this one
        // passes on whether traffic rules are active.
        CarInputRules::uncontrolled(in, traffic);
    }
    // Covers each path above, so the powertrain and steering get inputs in range whoever wrote
    // them.
    CarInputRules::clampAll(in);
    applyInputs(in);
}

void CarController::applyInputs(const CarInputs& in) {
    gasInput = in.throttle;
    brakeInput = in.brake;
    steerInput = in.steer;
    handbrakeInput = in.handbrake;
    boostInput = in.boost;
}

void CarController::steadyBody(Rigidbody& rb) {
    auto sound = [](vec3 x) { return std::isfinite(x.x) && std::isfinite(x.y) && std::isfinite(x.z); };
    // Catches infinities as well as NaN. One bad vector is enough to stop both motions.
    if (sound(rb.velocity()) && sound(rb.angularVelocity())) return;
    // Seen in long fights: the solver left a car with no sound velocity and it froze for
    // good. Stopped where it stands, it drives on.
    if (!_warnedUnsound) log::warning("car {}: velocity was not a number; stopped where it stands", gameObject().name());
    _warnedUnsound = true;
    rb.setVelocity(vec3(0));
    rb.setAngularVelocity(vec3(0));
    // Wheels carry state from step to step, so they are settled along with the body.
    for (WheelCollider* w : _wheels) w->settleState();
}

void CarController::fixedUpdate() {
    Rigidbody* rb = _body.get();
    if (!rb || _wheels.empty()) return;
    // A kinematic body is moved by others: no inputs are read and no wheel forces applied, and the
    // speed reads zero.
    if (rb->isKinematic()) {
        speed = forwardSpeed = 0;
        return;
    }
    const float dt = Time::fixedDeltaTime();
    // Before the velocity is read, or a NaN would spread into the speeds, the inputs and the
    // wheels.
    steadyBody(*rb);
    const vec3 v = rb->velocity();
    forwardSpeed = glm::dot(v, rb->rotation() * axis::forward) * 3.6f;
    speed = glm::length(v) * 3.6f;

    readInputs(dt);
    CarPowertrain::update(*this, dt);
    CarAssists::prepareWheels(*this, *rb);

    float steer = steerInput;
    // Steers toward the direction of travel: a 20 degree slide to the right with a 40 degree lock
    // and factor 0.6 adds 0.3 to the right. It adds to the driver's own steering, and the sum is
    // clamped below.
    if (applyCounterSteering) steer += std::clamp(CarAssists::driftAngle(*rb) / std::max(steerAngle, 1.0f), -1.0f, 1.0f) * counterSteeringFactor;
    const float angle = std::clamp(steer, -1.0f, 1.0f) * currentSteerAngle();
    int grounded = 0;
    for (WheelCollider* w : _wheels) {
        w->steerAngle = w->isFront() ? angle : 0.0f;
        grounded += w->isGrounded() && w->enabled() ? 1 : 0;
    }
    // A disabled wheel (a parked car the player walked away from) carries nothing.
    const float shared = rb->mass() / float(std::max(grounded, 1));
    // Two passes on purpose: all wheels are worked out from the same body motion before the first
    // impulse changes it. In a single loop the result would depend on wheel order.
    for (WheelCollider* w : _wheels)
        if (w->enabled()) w->simulate(*rb, dt, shared);
    for (WheelCollider* w : _wheels)
        if (w->enabled()) w->applyImpulse(*rb);
    CarAssists::apply(*this, *rb, dt);
}

// Wheel models follow the frame rate, while the forces follow the physics step.
void CarController::update() {
    for (WheelCollider* w : _wheels) w->updateVisual();
}

void CarController::onCollisionEnter(const Collision& c) {
    // Another client decides the damage of a remote car.
    if (_damage && !VehicleGameState::current().followsNetwork(gameObject())) _damage->record(glm::length(c.impulse));
}

void CarController::resetVehicle() {
    Rigidbody* rb = _body.get();
    if (!rb) return;
    vec3 fwd = rb->rotation() * axis::forward;
    float yaw = std::atan2(fwd.x, fwd.z);
    // Keeps only the heading, which removes roll and pitch, and lifts the car 0.5 m so that it
    // settles onto its wheels instead of starting in the ground.
    rb->setPose(rb->position() + vec3(0, 0.5f, 0), glm::angleAxis(yaw, axis::up));
    rb->setVelocity(vec3(0));
    rb->setAngularVelocity(vec3(0));
    for (WheelCollider* w : _wheels) w->resetSpin();
    currentGear = 0;
    direction = 1;
    changingGear = false;
    // Makes the steering helper skip the next step.
    _hasYaw = false;
}

void CarController::gearShiftUp() {
    // Out of reverse the first shift up goes to first gear, not second.
    if (direction < 0) {
        direction = 1;
        currentGear = 0;
        return;
    }
    // Limited by both the gear count and the ratio table, so the index stays inside a filled
    // table.
    currentGear = std::min(currentGear + 1, std::min(totalGears, int(gearRatios.size())) - 1);
}

void CarController::gearShiftDown() {
    if (currentGear > 0) --currentGear;
    else if (canGoReverseNow) direction = -1;
}

namespace {

template <typename F> void eachOnAxle(const std::vector<WheelCollider*>& wheels, bool front, F apply) {
    for (auto* w : wheels)
        if (w->isFront() == front) apply(*w);
}

} // namespace

// These setters write straight to the wheels and keep no copy on the car. Called before the wheels
// are collected they have no effect.
void CarController::setFrontSuspensionDistances(float d) { eachOnAxle(_wheels, true, [d](WheelCollider& w) { w.suspensionDistance = d; }); }
void CarController::setRearSuspensionDistances(float d) { eachOnAxle(_wheels, false, [d](WheelCollider& w) { w.suspensionDistance = d; }); }
void CarController::setFrontSuspensionsSpring(float f) { eachOnAxle(_wheels, true, [f](WheelCollider& w) { w.spring = f; }); }
void CarController::setRearSuspensionsSpring(float f) { eachOnAxle(_wheels, false, [f](WheelCollider& w) { w.spring = f; }); }
void CarController::setFrontSuspensionsDamper(float d) { eachOnAxle(_wheels, true, [d](WheelCollider& w) { w.damper = d; }); }
void CarController::setRearSuspensionsDamper(float d) { eachOnAxle(_wheels, false, [d](WheelCollider& w) { w.damper = d; }); }
void CarController::setFrontCambers(float deg) { eachOnAxle(_wheels, true, [deg](WheelCollider& w) { w.camber = deg; }); }
void CarController::setRearCambers(float deg) { eachOnAxle(_wheels, false, [deg](WheelCollider& w) { w.camber = deg; }); }

void CarController::setTyreSmokeColor(int groundIndex, vec4 color) { _smokeColors[groundIndex] = color; }

vec4 CarController::tyreSmokeColor(int groundIndex) const {
    // A lookup with find adds no entry; ground without a colour of its own gets white at 0.6
    // opacity.
    auto it = _smokeColors.find(groundIndex);
    return it != _smokeColors.end() ? it->second : vec4(1, 1, 1, 0.6f);
}

} // namespace zd
