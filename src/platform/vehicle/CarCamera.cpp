/*
 * Places the camera once per frame, after the car has moved. The current mode gives an ideal view;
 * outside the hood view the position is eased toward it and then pulled in front of walls, and a
 * decaying shake is added last. Changing the mode or target sets a snap flag that skips the easing
 * for the next placed frame.
 */
#include "platform/vehicle/CarCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSceneManager.h"

#include <algorithm>
#include <cmath>

namespace zd {

CarCamera::CarCamera() : obstacleMask(~((1u << Layers::Vcx) | (1u << Layers::Car))) {}

CarCamera* CarCamera::player() { return Engine::current().findObjectOfType<CarCamera>(); }

void CarCamera::setMode(Mode m) {
    _mode = m;
    _snap = true;
}

// Wraps from Top (4) to Chase (0), so kModeCount must match the number of modes.
void CarCamera::changeCamera() { setMode(Mode((int(_mode) + 1) % kModeCount)); }

void CarCamera::setTarget(GameObject* car) {
    _target = car;
    _snap = true;
}

void CarCamera::snap() { _snap = true; }

// The stronger shake wins instead of adding up, so a string of small hits cannot build a large
// one.
void CarCamera::shake(float strength) { _shake = std::max(_shake, std::clamp(strength, 0.0f, 1.0f)); }

// Needs a target; lateUpdate checks for one first.
CarCamera::View CarCamera::wanted() const {
    Transform& t = _target->transform();
    const vec3 p = t.position();
    // Follow the heading only, so the view does not roll and pitch with the body.
    vec3 fwd = t.forward();
    fwd.y = 0;
    // A car standing on its nose or tail has no level heading, and normalizing a zero vector would
    // give NaN; world forward takes over.
    fwd = glm::length(fwd) > 1e-3f ? glm::normalize(fwd) : axis::forward;
    const vec3 pivot = p + vec3(0, 1.0f, 0);
    switch (_mode) {
    case Mode::Chase: return {p - fwd * chaseDistance + vec3(0, chaseHeight, 0), pivot + fwd * 4.0f, axis::up};
    case Mode::NearChase: return {p - fwd * nearDistance + vec3(0, nearHeight, 0), pivot + fwd * 4.0f, axis::up};
    // Fixed to the body, so this view does roll and pitch with it.
    case Mode::Hood: return {t.transformPoint(hoodOffset), t.transformPoint(hoodOffset + vec3(0, 0, 10)), t.up()};
    case Mode::Orbit: {
        // Yaw turns about world up and pitch about the view's own right axis, so the horizon stays
        // level. By default the camera sits about 3.4 m above the pivot and 7.3 m behind.
        quat around = glm::angleAxis(glm::radians(orbitYaw), axis::up) * lookRotation(fwd) *
                      glm::angleAxis(glm::radians(orbitPitch), axis::right);
        return {pivot - around * axis::forward * orbitDistance, pivot, axis::up};
    }
    // Looking straight down, world up would be parallel to the view, so the heading serves as up
    // and the car points up the screen.
    case Mode::Top: return {p + vec3(0, topHeight, 0), p, fwd};
    }
    return {p, pivot, axis::up};
}

vec3 CarCamera::keepOutOfWalls(vec3 pivot, vec3 pos) const {
    PhysicsWorld* world = PhysicsWorld::find();
    if (!world) return pos;
    vec3 d = pos - pivot;
    float len = glm::length(d);
    if (len < 1e-3f) return pos;
    RaycastHit hit;
    const Rigidbody* own = _target ? _target->getComponent<Rigidbody>() : nullptr;
    // The ray runs past the camera by the margin, so a wall just behind it counts too: with the
    // camera at 6.5 m, a wall at 6.7 m brings it in to 6.4 m.
    if (!world->raycast(pivot, d, hit, len + wallMargin, obstacleMask, own)) return pos;
    return pivot + d / len * std::max(hit.distance - wallMargin, 0.0f);
}

void CarCamera::lateUpdate() {
    if (!_target)
        if (auto* m = VehicleSceneManager::instance(); m && m->activePlayerVehicle()) setTarget(&m->activePlayerVehicle()->gameObject());
    // Leaves before the snap flag is cleared, so a jump asked for while the car is inactive still
    // happens once it is back.
    if (!_target || !_target->activeInHierarchy()) return;
    View v = wanted();
    Transform& me = transform();
    if (_mode != Mode::Hood) {
        // The exponential makes catching up independent of the frame rate: at smooth 6 a 1/60 s
        // frame covers about 10 % of the gap.
        if (!_snap) v.position = glm::mix(me.position(), v.position, 1 - std::exp(-smooth * Time::deltaTime()));
        // A wall between the car and the camera pulls the camera in front of it.
        v.position = keepOutOfWalls(_target->transform().position() + vec3(0, 1.0f, 0), v.position);
    }
    if (_shake > 0) {
        // Dies away in under half a second; uneven frequencies so it reads as a jolt, not a wobble.
        const float dt = Time::deltaTime();
        _shakeClock += dt;
        // Squared, so light hits stay subtle: strength 1 swings up to 0.25 m on each axis, 0.5
        // only about 0.06 m.
        const float a = 0.25f * _shake * _shake;
        v.position += a * vec3(std::sin(_shakeClock * 47), std::sin(_shakeClock * 59 + 1), std::sin(_shakeClock * 41 + 2));
        _shake = std::max(0.0f, _shake - dt / 0.45f);
    }
    // Aimed from the final position, so the look-at point stays centred after easing, walls and
    // shake.
    me.setPositionAndRotation(v.position, lookRotation(v.lookAt - v.position, v.up));
    _snap = false;
}

} // namespace zd
