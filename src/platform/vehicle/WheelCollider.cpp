#include "platform/vehicle/WheelCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace zd {

float WheelCollider::travel() const { return std::max(suspensionDistance, kMinTravel); }

float WheelCollider::rpm() const { return _omega * 60.0f / (2 * glm::pi<float>()); }

void WheelCollider::measurePlacement() {
    Transform* p = transform().parent();
    while (p && !p->gameObject().getComponent<Rigidbody>()) p = p->parent();
    _placement = p ? p->inverseTransformPoint(transform().position()) : transform().localPosition();
    _measured = true;
}

bool WheelCollider::isFront() const {
    if (axle != Axle::Auto) return axle == Axle::Front;
    return (_measured ? _placement : transform().localPosition()).z > 0;
}

float WheelCollider::side() const { return (_measured ? _placement : transform().localPosition()).x; }

void WheelCollider::simulate(Rigidbody& body, float dt, float sharedMass) {
    PhysicsWorld* world = PhysicsWorld::find();
    _up = body.rotation() * axis::up;
    _impulse = vec3(0);
    const vec3 mount = transform().position();
    const float reach = travel() + radius;
    if (!world || !world->raycast(mount, -_up, _hit, reach, groundMask, &body)) {
        _grounded = false;
        _hit = {};
        _length = travel();
        _lastLength = -1;
        _load = _compression = _slip = _sideSlip = _smoke = _gripTorque = 0;
        spinFree(dt);
        return;
    }
    _grounded = true;
    _groundIndex = _hit.collider->material.groundIndex;
    float springLength = _hit.distance - radius;
    // The wheel has mass: it cannot jump up a step or a rail within one step, so the
    // suspension takes such a rise over a few steps instead of as one hammer blow. The
    // body's own fall (a landing) closes the spring at once.
    const float falling = std::max(-glm::dot(body.velocity(), _up), 0.0f);
    if (_lastLength >= 0) springLength = std::max(springLength, _lastLength - (falling + kMaxClosingSpeed) * dt);
    const float previous = _lastLength < 0 ? springLength : _lastLength;
    const float x = travel() - springLength;
    // The damper blows off past a knee, as real ones do: firm on the body's own motion,
    // soft on the sharp strokes a kerb or a rail gives the wheel.
    const float stroke = (previous - springLength) / dt;
    const float over = std::max(std::abs(stroke) - kDamperKnee, 0.0f);
    float force = spring * x + damper * std::copysign(std::min(std::abs(stroke), kDamperKnee) + over * 0.25f, stroke);
    if (springLength < 0) {
        // Bump stop: the tyre is on the body. Rubber, so it soaks up a landing rather than throwing
        // the car back up; a bump under a rolling wheel it only springs against.
        // On the way back out it gives back only part of what it took (rubber), so a bump
        // under one wheel does not fling the car into the air.
        const float closing = (previous - springLength) / dt;
        force += spring * 3 * -springLength * (closing >= 0 ? 1.0f : 0.3f) + damper * 2 * std::clamp(closing, 0.0f, falling);
    }
    // A tyre and its mounts give before they pass on more than a few times the car's weight.
    _load = std::clamp(force, 0.0f, sharedMass * 9.81f * kMaxLoadShare);
    _lastLength = springLength;
    _length = std::clamp(springLength, 0.0f, travel());
    _compression = std::clamp(x / travel(), 0.0f, 1.0f);
    _impulse = _up * _load * dt;
    solveTyre(body, dt, sharedMass);
}

void WheelCollider::spinFree(float dt) {
    const float inertia = 0.5f * wheelMass * radius * radius;
    _omega += motorTorque / inertia * dt;
    float drop = (brakeTorque + 5.0f) / inertia * dt; // a little bearing drag
    _omega = std::abs(_omega) <= drop ? 0.0f : _omega - std::copysign(drop, _omega);
}

void WheelCollider::solveTyre(Rigidbody& body, float dt, float sharedMass) {
    const vec3 n = _hit.normal;
    vec3 fwd = glm::angleAxis(glm::radians(steerAngle), _up) * (body.rotation() * axis::forward);
    fwd = glm::normalize(fwd - n * glm::dot(fwd, n));
    const vec3 sideDir = glm::normalize(glm::cross(n, fwd));
    const vec3 v = body.pointVelocity(_hit.point);
    const float vLong = glm::dot(v, fwd);
    const float vLat = glm::dot(v, sideDir);
    // Loose ground gives way under a tyre on a steep slope, so no car climbs a cliff.
    const float mu = grip * _hit.collider->material.friction * tyre.slopeGrip(glm::dot(n, axis::up));
    const float limit = mu * _load * dt; // impulse the tyre can carry at its peak
    _gripTorque = mu * forwardGrip * _load * radius;
    const float inertia = 0.5f * wheelMass * radius * radius;
    const float m = std::max(sharedMass, 1.0f);

    float omega = _omega + motorTorque / inertia * dt;
    const float omegaBeforeBrake = omega;
    float brake = brakeTorque;
    if (absThreshold >= 0 && brake > 0 && std::abs(vLong) > 1) {
        // Anti-lock: no more brake than the tyre carries a little past its peak (the threshold says
        // how far), and less again if the wheel still slips beyond that, so it never locks.
        const float allowed = tyre.peakSlip * (1 + absThreshold);
        brake = std::min(brake, mu * _load * radius * tyre.longitudinal(allowed));
        const float over = -_slip - allowed * 2;
        if (over > 0) brake *= std::clamp(1 - over / allowed, 0.0f, 1.0f);
    }
    // The brake's whole impulse goes in and the rolling tyre passes it on to the car; the wheel
    // locks only if it would stop even with the road turning it.
    const float reach = radius * radius / inertia + 1 / m;
    const float drop = brake / inertia * dt;
    const float turning = omega != 0 ? omega : vLong;
    const float braked = omega - std::copysign(drop, turning);
    const float rolled = braked - (braked * radius - vLong) / reach * radius / inertia;
    const bool locks = drop > 0 && rolled * turning < 0;
    omega = locks ? 0.0f : braked;

    // Longitudinal: the impulse that would make the tyre roll without slip (wheel and body both react).
    const float roll = omega * radius - vLong;
    const float stick = roll / reach;
    const float slipRef = std::max(std::abs(vLong), 1.0f);
    float jx = stick;
    float cap = limit;
    if (std::abs(stick) > limit) {
        // Sliding: grip follows the slip, taken midway between before and after this step.
        float s0 = roll / slipRef;
        float j0 = std::copysign(limit * tyre.longitudinal(s0), stick);
        float s1 = ((omega - j0 * radius / inertia) * radius - (vLong + j0 / m)) / slipRef;
        cap = limit * tyre.longitudinal(0.5f * (s0 + s1));
    }
    // A brake strong enough to hold the wheel still makes it part of the body: the tyre then stops
    // the car instead of spinning the wheel up, so a parked car stays parked on a slope.
    const float lockImpulse = -vLong * m;
    const bool held = locks || (brake > 0 && std::abs(lockImpulse * radius - inertia * omegaBeforeBrake) <= brake * dt);
    if (held) {
        jx = lockImpulse;
        // A locked wheel that cannot stop the car slides on the tyre's locked grip.
        cap = std::abs(lockImpulse) > limit ? limit * tyre.longitudinal(1) : limit;
    }
    jx *= forwardGrip;

    // Lateral: grip grows with the slip angle but never pushes past zero sideways speed in one step.
    const float angle = std::atan2(vLat, std::max(std::abs(vLong), 0.5f));
    float jy = -std::copysign(limit * sidewaysGrip * tyre.lateral(angle), vLat);
    const float cancel = std::abs(vLat) * m;
    jy = std::clamp(jy, -cancel, cancel);

    // Friction circle: the demand keeps its direction, so a locked wheel has little sideways grip left.
    float total = std::sqrt(jx * jx + jy * jy);
    if (total > cap && total > 0) {
        jx *= cap / total;
        jy *= cap / total;
    }
    _impulse += fwd * jx + sideDir * jy;
    _omega = held ? 0.0f : omega - jx * radius / inertia;

    _slip = (_omega * radius - vLong) / slipRef;
    _sideSlip = angle;
    float slide = std::max(std::abs(_slip) - 0.25f, 0.0f) * 2 + std::max(std::abs(vLat) - 3.0f, 0.0f) / 6;
    _smoke = std::clamp(slide, 0.0f, 1.0f);
}

void WheelCollider::applyImpulse(Rigidbody& body) {
    if (_grounded) body.addForceAtPosition(_impulse, _hit.point, ForceMode::Impulse);
}

void WheelCollider::applyAntiRoll(Rigidbody& body, float force) {
    if (!_grounded || force == 0) return;
    body.addForceAtPosition(_up * force, transform().position(), ForceMode::Force);
}

void WheelCollider::updateVisual() {
    GameObject* model = wheelModel.get();
    if (!model) return;
    _spinAngle = std::fmod(_spinAngle + glm::degrees(_omega) * Time::deltaTime(), 360.0f);
    Transform* p = transform().parent();
    quat carRot = p ? p->rotation() : quat(1, 0, 0, 0);
    vec3 up = carRot * axis::up;
    vec3 centre = transform().position() - up * (_grounded ? _length : travel());
    float tilt = side() < 0 ? -camber : camber;
    quat r = carRot * glm::angleAxis(glm::radians(steerAngle), axis::up) * glm::angleAxis(glm::radians(tilt), axis::forward) *
             glm::angleAxis(glm::radians(_spinAngle), axis::right);
    model->transform().setPositionAndRotation(centre, r);
}

} // namespace zd
