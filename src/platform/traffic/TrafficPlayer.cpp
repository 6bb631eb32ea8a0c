/*
 * Turns the motion of the player's car into score. Each fixedUpdate() measures speed and metres,
 * and while the run is on feeds them to the run and then compares every traffic car's position
 * with the one remembered from the step before. That memory is stored on the traffic cars, and
 * placing a car anew clears it. Collisions come in separately: they may knock a traffic car loose,
 * end the run, or both.
 */
#include "platform/traffic/TrafficPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/HighwayLayout.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficFlow.h"

#include <cmath>

namespace zd {

namespace {
constexpr float kPlayerHalfWidth = 1.0f; ///< m, the player's cars are about 2 m wide
constexpr float kPlayerHalfLength = 2.4f;
} // namespace

Event<int, bool>& TrafficPlayer::nearMissed() {
    static Event<int, bool> event;
    return event;
}

Event<TrafficPlayer&>& TrafficPlayer::wrecked() {
    static Event<TrafficPlayer&> event;
    return event;
}

void TrafficPlayer::awake() {
    _current = this;
    _body = gameObject().getComponentInParent<Rigidbody>();
    if (!_body) _body = gameObject().getComponentInChildren<Rigidbody>();
    // Starting from the real position keeps the first step from counting the distance from z = 0
    // as driven.
    _lastZ = transform().position().z;
}

void TrafficPlayer::onDestroy() {
    if (_current.get() == this) _current = nullptr;
}

bool TrafficPlayer::onWrongSide() const { return HighwayLayout::sideAt(transform().position().x) < 0; }

// A change of sign in dz is a pass: 1.5 m ahead, then 0.5 m behind. A negative side gap means the
// bodies overlap sideways, so it does not count.
bool TrafficPlayer::isNearMiss(float lastDz, float dz, float sideGap, float speedKmh, const TrafficSettings& s) {
    // Passed: the car went from one side of the player's middle to the other.
    const bool passed = (lastDz > 0) != (dz > 0);
    return passed && sideGap >= 0 && sideGap < s.nearMissClearance && speedKmh >= s.nearMissMinKmh;
}

void TrafficPlayer::fixedUpdate() {
    const vec3 p = transform().position();
    const vec3 v = _body ? _body->velocity() : vec3(0);
    _speedKmh = glm::length(vec2(v.x, v.z)) * 3.6f;
    const float metres = p.z - _lastZ;
    // Updated even when the run is off, so metres rolled before the start are not added in one
    // lump.
    _lastZ = p.z;
    if (!playing || _wrecked) return;
    run.drive(metres, _speedKmh, onWrongSide(), Time::deltaTime(), trafficSettings());
    checkNearMisses();
}

void TrafficPlayer::checkNearMisses() {
    auto* flow = TrafficFlow::instance();
    if (!flow) return;
    const auto& s = trafficSettings();
    const vec3 me = transform().position();
    for (TrafficCar* car : flow->cars()) {
        const vec3 p = car->transform().position();
        const float dz = p.z - me.z;
        // Only cars alongside are watched; the rest forget where they were.
        if (std::abs(dz) > 30 || car->knocked) {
            car->lastDzKnown = false;
            continue;
        }
        // Cars 3 m apart sideways, one 1.9 m wide, leave 3 - 0.95 - 1 = 1.05 m, under the default
        // 1.4 m.
        const float sideGap = std::abs(p.x - me.x) - car->width() / 2 - kPlayerHalfWidth;
        if (car->lastDzKnown && !car->nearMissCounted && isNearMiss(car->lastDz, dz, sideGap, _speedKmh, s)) {
            car->nearMissCounted = true;
            const bool opposite = onWrongSide();
            nearMissed().raise(run.nearMiss(opposite, s), opposite);
        }
        car->lastDz = dz;
        car->lastDzKnown = true;
    }
}

void TrafficPlayer::onCollisionEnter(const Collision& c) {
    // Also runs for every step of a lasting contact, through onCollisionStay().
    const float impulse = glm::length(c.impulse);
    if (auto* other = c.gameObject ? c.gameObject->getComponentInParent<TrafficCar>() : nullptr) {
        // A car the player touched leaves its lane as a loose body, pushed away.
        if (impulse > trafficSettings().wreckImpulse * 0.25f) {
            vec3 away = other->transform().position() - transform().position();
            // Flattened so that the push stays level; its speed is impulse over mass, 2 m/s for
            // 2800 N·s on 1400 kg, capped at 12.
            away.y = 0;
            const float len = glm::length(away);
            if (auto* flow = TrafficFlow::instance())
                flow->knock(*other, len > 0.01f ? away / len * std::min(impulse / other->kind->mass, 12.0f) : vec3(0));
        }
    }
    if (playing && !_wrecked && impulse >= trafficSettings().wreckImpulse) {
        log::info("Traffic run: wrecked by a contact of {:.0f} N·s", impulse);
        wreck();
    }
}

void TrafficPlayer::wreck() {
    if (_wrecked) return;
    // Set before the event, so a listener that calls wreck() again returns at once.
    _wrecked = true;
    playing = false;
    wrecked().raise(*this);
}

} // namespace zd
