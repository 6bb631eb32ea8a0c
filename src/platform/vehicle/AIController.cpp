#include "platform/vehicle/AIController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace zd {
namespace {

constexpr int kFeelerEvery = 5;      // fixed steps between obstacle ray passes (10 Hz)
constexpr float kStuckSpeed = 3;     // km/h
constexpr float kStuckTime = 1.5f;   // s
constexpr float kReverseTime = 1.2f; // s
constexpr float kDetourTime = 2.5f;  // s heading off to one side after backing out of an obstacle
constexpr float kFlippedUp = 0.4f;    // the car's up axis this low counts as on its roof or side
constexpr float kFlippedSpeed = 10;   // km/h
constexpr float kRearPreference = 0.8f; // the rear is worth most: its line-up looks nearer than it is

vec3 flat(vec3 v) { return {v.x, 0, v.z}; }

} // namespace

AIController::AIController() : obstacleMask(~(1u << Layers::Terrain)) {}

void AIController::onEnable() {
    _car = gameObject().getComponent<CarController>();
    if (CarController* car = _car.get()) {
        _wasExternal = car->externalController;
        _tookPlayersCar = car->driver() == &PlayerDriver::instance();
        car->externalController = true;
        car->setDriver(this);
    }
    _home = transform().position();
    _hasWander = false;
    _phase = HuntPhase::Approach;
    _phaseTime = 0;
    _flippedTime = 0;
    // Spread the feeler passes of many cars over different steps.
    _step = int(gameObject().instanceId() % kFeelerEvery);
}

void AIController::onDisable() {
    if (CarController* car = _car.get(); car && car->driver() == this) {
        car->externalController = _wasExternal;
        car->setDriver(_tookPlayersCar ? &PlayerDriver::instance() : nullptr);
        car->gasInput = car->brakeInput = car->steerInput = 0;
    }
}

GameObject* AIController::chaseTarget() {
    // Candidates from the detection zone win; the nearest of them is chased.
    GameObject* best = nullptr;
    float bestDist = 1e30f;
    const vec3 me = transform().position();
    for (auto& r : targetsInZone) {
        GameObject* o = r.get();
        if (!o || !o->activeInHierarchy()) continue;
        float d = glm::length(o->transform().position() - me);
        if (d < bestDist) {
            bestDist = d;
            best = o;
        }
    }
    if (best) return best;
    if (GameObject* t = target.get(); t && t->activeInHierarchy()) return t;
    if (targetTag.empty()) return nullptr;
    for (GameObject* o : Engine::current().findAllWithTag(targetTag)) {
        if (o == &gameObject()) continue;
        target = o;
        return o;
    }
    return nullptr;
}

vec3 AIController::pickDestination() {
    const vec3 me = transform().position();
    switch (navigationMode) {
    case NavigationMode::ChaseTarget:
        if (followPoint) return point;
        if (GameObject* t = chaseTarget()) {
            // Aim where the target will be, not where it is.
            return t->transform().position() + leadOf(*t, 1.5f) + aimOffset;
        }
        return me + transform().forward() * 10.0f;
    case NavigationMode::FollowWaypoints:
        if (waypoints.empty()) return me + transform().forward() * 10.0f;
        _waypoint = std::clamp(_waypoint, 0, int(waypoints.size()) - 1);
        if (glm::length(waypoints[_waypoint] - me) < waypointRadius) {
            if (_waypoint + 1 < int(waypoints.size())) ++_waypoint;
            else if (loopWaypoints) _waypoint = 0;
        }
        return waypoints[_waypoint];
    case NavigationMode::Hunt:
        if (GameObject* t = chaseTarget()) return huntPoint(*t);
        [[fallthrough]];
    case NavigationMode::Wander:
        if (!_hasWander || glm::length(_wander - me) < waypointRadius) {
            float a = Random::range(0.0f, 6.2831853f), r = Random::range(0.3f, 1.0f) * wanderRadius;
            _wander = _home + vec3(std::sin(a) * r, 0, std::cos(a) * r);
            _hasWander = true;
        }
        return _wander;
    }
    return me;
}

vec3 AIController::leadOf(GameObject& target, float most) const {
    auto* rb = target.getComponent<Rigidbody>();
    if (!rb) return vec3(0);
    const float ahead = std::clamp(glm::length(target.transform().position() - transform().position()) / 30.0f, 0.0f, most);
    return rb->velocity() * ahead;
}

vec3 AIController::huntPoint(GameObject& target) {
    const vec3 me = transform().position();
    Transform& tt = target.transform();
    const vec3 at = tt.position() + flat(leadOf(target, 1.0f));
    const vec3 rel = flat(me - at);
    const float dist = glm::length(rel);
    if (_phase == HuntPhase::Ram) {
        // Charging: straight at it, until it got away or too long without a hit.
        if (dist > approachDistance * 2.5f || _phaseTime > ramGiveUpTime) {
            _phase = HuntPhase::Approach;
            _phaseTime = 0;
        }
        return at;
    }
    // The attack lines: from behind, or from either side; the head-on line is never one.
    vec3 fwd = flat(tt.forward());
    fwd = glm::length(fwd) > 0.01f ? glm::normalize(fwd) : vec3(0, 0, 1);
    const vec3 right(fwd.z, 0, -fwd.x);
    const vec3 lines[3] = {-fwd, right, -right};
    vec3 line = lines[0];
    float best = 1e30f;
    for (int i = 0; i < 3; ++i) {
        float d = glm::length(at + lines[i] * approachDistance - me) * (i == 0 ? kRearPreference : 1.0f);
        if (d < best) {
            best = d;
            line = lines[i];
        }
    }
    const vec3 lineUp = at + line * approachDistance;
    // Arrive slowly enough to turn onto the attack line rather than slide past it.
    _speedCap = 15 + 1.5f * glm::length(flat(lineUp - me));
    auto degreesBetween = [](vec3 a, vec3 b) {
        return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
    };
    // On the line and already facing the target: charge.
    const vec3 facing = flat(transform().forward());
    const bool onLine = dist > 0.1f && dist < approachDistance * 1.6f && degreesBetween(rel, line) < lineUpAngle &&
                        glm::length(facing) > 0.01f && degreesBetween(facing, -rel) < 50.0f;
    if (onLine || glm::length(flat(lineUp - me)) < waypointRadius * 0.6f) {
        _phase = HuntPhase::Ram;
        _phaseTime = 0;
        return at;
    }
    return lineUp;
}

void AIController::onCollisionEnter(const Collision& c) {
    if (navigationMode != NavigationMode::Hunt || _phase == HuntPhase::BackOff) return;
    GameObject* hunted = chaseTarget();
    GameObject* other = c.rigidbody ? &c.rigidbody->gameObject() : c.gameObject;
    if (!hunted || other != hunted) return;
    // A hit: back off for a run-up, then line up again.
    ++_hits;
    _phase = HuntPhase::BackOff;
    _phaseTime = 0;
    _reverseTimer = backOffTime;
    _stuckTimer = 0;
    _detourTimer = 0;
}

void AIController::recoverFromFlip(CarController& car, float dt) {
    const bool flipped = transform().up().y < kFlippedUp && car.speed < kFlippedSpeed;
    _flippedTime = flipped ? _flippedTime + dt : 0;
    if (_flippedTime < flipResetTime) return;
    car.resetVehicle();
    _flippedTime = 0;
    ++_flipResets;
}

float AIController::avoidObstacles(float steer) {
    if (++_step % kFeelerEvery != 0) return steer + _avoid;
    _avoid = 0;
    _obstacleAhead = 0;
    PhysicsWorld* world = PhysicsWorld::find();
    CarController* car = _car.get();
    if (!world || !car) return steer;
    Transform& t = transform();
    const vec3 origin = t.position() + t.up() * 0.5f + t.forward() * 2.0f;
    const float length = obstacleRayLength * std::clamp(car->speed / 60.0f, 0.4f, 1.5f);
    // The police do not swerve around the car they chase, nor a hunter around the car it charges.
    const bool charging = navigationMode == NavigationMode::ChaseTarget ||
                          (navigationMode == NavigationMode::Hunt && _phase == HuntPhase::Ram);
    GameObject* hunted = charging ? chaseTarget() : nullptr;
    // Three feelers: ahead, and 25 degrees to each side; a near hit pushes the wheel the other way.
    const float angles[3] = {-25, 0, 25};
    for (float a : angles) {
        vec3 dir = glm::angleAxis(glm::radians(a), t.up()) * t.forward();
        RaycastHit hit;
        if (!world->raycast(origin, dir, hit, length, obstacleMask, car->rigidbody())) continue;
        if (hunted && hit.rigidbody && &hit.rigidbody->gameObject() == hunted)
            continue;
        float near = 1 - hit.distance / length;
        if (a < 0) _avoid += near;
        else if (a > 0) _avoid -= near;
        else {
            _obstacleAhead = near;
            _avoid += (steer >= 0 ? 1.0f : -1.0f) * near;
        }
    }
    _avoid = std::clamp(_avoid, -1.0f, 1.0f);
    return steer + _avoid;
}

void AIController::detectStuck(const CarController& car, float dt) {
    if (_reverseTimer > 0) {
        // The time counts once the car has stopped going forwards, so a fast car backs off as far as a slow one.
        _reverseTimer -= car.forwardSpeed < 1 ? dt : dt * 0.25f;
        return;
    }
    if (_detourTimer > 0) _detourTimer -= dt;
    if (_detourTimer > 0 && glm::length(flat(_detourPoint - transform().position())) < waypointRadius * 0.5f) _detourTimer = 0;
    bool pushing = car.gasInput > 0.5f && car.speed < kStuckSpeed;
    _stuckTimer = pushing ? _stuckTimer + dt : 0;
    // Against a barrier with the nose (or no zone known): back out at once.
    bool noseOnBarrier = barrierContact && barrierZoneName != "Back";
    if (_stuckTimer > kStuckTime || noseOnBarrier) {
        _reverseTimer = kReverseTime;
        _stuckTimer = 0;
        // Then off to one side for a while, the other side next time, so a wide obstacle is got round.
        _detourSide = -_detourSide;
        _detourTimer = kReverseTime + kDetourTime;
        const Transform& t = transform();
        _detourPoint = t.position() + t.right() * (18.0f * float(_detourSide)) - t.forward() * 2.0f;
    }
}

void AIController::drive(CarController& car, float dt, CarInputs& in) {
    recoverFromFlip(car, dt);
    _speedCap = 1e9f;
    _phaseTime += dt;
    if (_phase == HuntPhase::BackOff && _reverseTimer <= 0) {
        _phase = HuntPhase::Approach;
        _phaseTime = 0;
    }
    _destination = pickDestination();
    Transform& t = transform();
    if (_detourTimer > 0 && navigationMode != NavigationMode::FollowWaypoints)
        _destination = _detourPoint;
    vec3 to = _destination - t.position();
    to -= t.up() * glm::dot(to, t.up());
    float angle = glm::length(to) > 0.1f ? signedAngle(t.forward(), to, t.up()) : 0.0f;
    float steer = std::clamp(angle / std::max(car.steerAngle, 1.0f), -1.0f, 1.0f);
    steer = std::clamp(avoidObstacles(steer), -1.0f, 1.0f);

    // Slow for sharp turns at speed and for close obstacles; otherwise full throttle up to the cap.
    float turn = std::abs(angle) / 90.0f;
    float wanted = std::min(maximumSpeed, _speedCap) * std::clamp(1.2f - turn, 0.3f, 1.0f) * (1 - 0.6f * _obstacleAhead);
    float gas = car.speed < wanted ? 1.0f : 0.0f;
    float brake = car.speed > wanted * 1.15f && car.speed > 30 ? std::clamp((car.speed - wanted) / 30.0f, 0.0f, 1.0f) : 0.0f;

    detectStuck(car, dt);
    if (_reverseTimer > 0) {
        // Backing out: brake pedal drives backwards, the wheel turns the other way.
        gas = 0;
        brake = 1;
        // Swing the nose toward the side of the coming detour (or away from where it was heading).
        steer = _detourTimer > 0 ? -float(_detourSide) : -steer;
    }
    in.throttle = gas;
    in.brake = brake;
    in.steer = steer;
    in.handbrake = 0;
    in.boost = 0;
}

} // namespace zd
