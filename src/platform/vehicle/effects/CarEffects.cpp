#include "platform/vehicle/effects/CarEffects.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"
#include "platform/vehicle/effects/CarSounds.h"
#include "platform/vehicle/effects/SkidMarks.h"

#include <algorithm>
#include <cmath>

namespace zd {

namespace {

constexpr float kMarkStep = 0.35f;   // m of travel per skid-mark segment
constexpr float kSmokeRate = 45;     // particles a second from a wheel in a full slide
constexpr float kDustRate = 30;
constexpr float kScrapeSpeed = 2.5f; // m/s of sliding along a wall that strikes sparks

/// A rotation whose up is `normal`, so sparks fly out of the surface.
quat facing(vec3 normal) {
    vec3 fwd = glm::cross(normal, axis::up);
    if (glm::dot(fwd, fwd) < 1e-4f) fwd = axis::right;
    return lookRotation(glm::normalize(fwd), normal);
}

} // namespace

GroundLook CarEffects::lookOf(int groundIndex) {
    switch (groundIndex) {
    case 1: return {GroundLook::Kind::Dust, {0.72f, 0.58f, 0.4f}, false};
    case 2: return {GroundLook::Kind::Snow, {0.95f, 0.97f, 1.0f}, false};
    case 3: return {GroundLook::Kind::Snow, {0.9f, 0.95f, 1.0f}, true};
    case 4: return {GroundLook::Kind::Dust, {0.5f, 0.42f, 0.32f}, true};
    case 5: return {GroundLook::Kind::Dust, {0.45f, 0.42f, 0.3f}, true};
    default: return {GroundLook::Kind::Hard, {0.6f, 0.6f, 0.6f}, true};
    }
}

float CarEffects::kickUp(const WheelCollider& wheel, const GroundLook& look, float speedKmh) {
    if (!wheel.isGrounded()) return 0;
    const float slide = wheel.smokeAmount();
    // Hard ground only smokes when the tyre slides; loose ground flies whenever the wheel rolls fast.
    if (look.kind == GroundLook::Kind::Hard) return slide > 0.15f ? slide : 0.0f;
    const float rolling = std::clamp((speedKmh - 12) / 60, 0.0f, 1.0f);
    return std::clamp(std::max(rolling * (look.kind == GroundLook::Kind::Snow ? 0.8f : 0.6f), slide), 0.0f, 1.0f);
}

float CarEffects::fieldOfViewAt(float speedKmh) const {
    const float t = std::clamp((speedKmh - 70) / 130, 0.0f, 1.0f);
    return baseFieldOfView + (fastFieldOfView - baseFieldOfView) * t * t * (3 - 2 * t);
}

void CarEffects::start() {
    auto* car = gameObject().getComponent<CarController>();
    if (!car || car->createdInGarage()) {
        setEnabled(false);
        return;
    }
    _car = car;
    _sounds = gameObject().getComponent<CarSounds>();
    GameObject* holder = car->contactEffectsHolder();
    auto* sparks = GameObject::create("Sparks", holder ? holder : &gameObject());
    _sparks = sparks->addComponent<ParticleSystem>(ParticlePreset::Sparks);
    _sparks->playOnEnable = false;
    _sparks->emitting = false;
}

void CarEffects::update() {
    CarController* car = _car.get();
    if (!car) return;
    const auto& wheels = car->wheels();
    for (size_t i = 0; i < wheels.size() && i < _tracks.size(); ++i) updateWheel(*wheels[i], _tracks[i]);
}

void CarEffects::updateWheel(WheelCollider& wheel, Track& track) {
    CarController& car = *_car;
    ParticleSystem* emitter = nullptr;
    if (!wheel.smokeEffects.empty())
        if (GameObject* o = wheel.smokeEffects.front().get()) emitter = o->getComponent<ParticleSystem>();
    const int ground = wheel.isGrounded() ? wheel.groundIndex() : -1;
    const GroundLook look = lookOf(std::max(ground, 0));
    const float amount = kickUp(wheel, look, car.speed);
    const bool show = amount > 0.02f;
    // The emitter is only touched while this shows something, or to end what it showed, so
    // whoever else lights it (the colour picker's smoke preview) is left alone.
    if (emitter && show) {
        if (ground != track.ground) {
            // New ground: the emitter takes that ground's look (smoke keeps the car's own colour).
            emitter->applyPreset(look.kind == GroundLook::Kind::Hard ? ParticlePreset::Smoke : ParticlePreset::Dust);
            emitter->setColor(look.kind == GroundLook::Kind::Hard ? vec3(car.tyreSmokeColor(0)) : look.color);
            if (look.kind == GroundLook::Kind::Dust) emitter->startSize = 0.5f, emitter->endSize = 2.4f, emitter->startColor.a = 0.6f;
            if (look.kind == GroundLook::Kind::Snow) emitter->speed = 1.6f, emitter->gravity = 1.5f, emitter->lifetime = 1.1f;
            track.ground = ground;
        }
        emitter->rateOverTime = amount * (look.kind == GroundLook::Kind::Hard ? kSmokeRate : kDustRate);
        emitter->emitting = true;
    } else if (emitter && track.emitting) {
        emitter->emitting = false;
    }
    track.emitting = show && emitter;

    // Skid marks where the tyre slides on hard ground.
    const bool mark = look.skidMarks && wheel.isGrounded() && wheel.smokeAmount() > 0.2f;
    const vec3 at = wheel.groundHit().point;
    if (!mark) {
        track.marking = false;
        return;
    }
    if (!track.marking) {
        track.last = at;
        track.marking = true;
        return;
    }
    if (glm::distance(track.last, at) < kMarkStep) return;
    SkidMarks::instance().add(track.last, at, wheel.groundHit().normal, wheel.smokeAmount());
    track.last = at;
}

CarCamera* CarEffects::camera() {
    if (!_camera) _camera = CarCamera::player();
    return _camera.get();
}

bool CarEffects::followedByCamera() {
    CarCamera* c = camera();
    return c && c->target() == &gameObject();
}

void CarEffects::lateUpdate() {
    CarController* car = _car.get();
    if (!car || !followedByCamera()) return;
    if (Camera* lens = camera()->gameObject().getComponent<Camera>()) lens->fieldOfView = fieldOfViewAt(car->speed);
}

void CarEffects::onCollisionEnter(const Collision& c) {
    CarController* car = _car.get();
    Rigidbody* body = car ? car->rigidbody() : nullptr;
    if (!body || body->mass() <= 0) return;
    // How fast the car closed on what it hit says how hard the hit was, whatever the car weighs.
    const vec3 n = c.contacts.empty() ? vec3(0) : c.contacts.front().normal;
    const float dv = c.contacts.empty() ? glm::length(c.impulse) / body->mass() : std::abs(glm::dot(c.relativeVelocity, n));
    if (dv < 1) return;
    if (CarSounds* sounds = _sounds.get()) sounds->hit(std::clamp((dv - 1) / 9, 0.05f, 1.0f));
    if (dv > hitShakeSpeed && followedByCamera()) camera()->shake((dv - hitShakeSpeed) / 8);
    if (ParticleSystem* sparks = _sparks.get(); sparks && !c.contacts.empty() && std::abs(c.contacts.front().normal.y) < 0.7f) {
        sparks->transform().setPositionAndRotation(c.contacts.front().point, facing(c.contacts.front().normal));
        sparks->emit(int(std::min(dv * 4, 40.0f)));
    }
}

void CarEffects::onCollisionStay(const Collision& c) {
    ParticleSystem* sparks = _sparks.get();
    if (!sparks || c.contacts.empty()) return;
    const ContactPoint& p = c.contacts.front();
    // A wall, not the ground: the contact pushes sideways.
    if (std::abs(p.normal.y) > 0.7f) return;
    const vec3 slide = c.relativeVelocity - p.normal * glm::dot(c.relativeVelocity, p.normal);
    const float speed = glm::length(slide);
    if (speed < kScrapeSpeed) return;
    sparks->transform().setPositionAndRotation(p.point, facing(p.normal));
    sparks->emit(std::clamp(int(speed), 3, 16));
}

} // namespace zd
