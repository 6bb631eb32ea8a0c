// The computer driver of a car: it hunts a target (the police chase the object tagged
// "Player"), follows way points or wanders, feels for obstacles with ray casts and backs
// out when stuck or against a barrier. In the hunt it lines up on the target's side or
// rear, rams, backs off after the hit and comes again. A car left on its roof or side is
// set back on its wheels. While enabled it is the car's driver, and the car runs with its
// external-input flag on.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/vehicle/CarDriver.h"

#include <string>
#include <vector>

namespace zd {

class CarController;
class GameObject;

class AIController : public Component, public CarDriver {
public:
    enum class NavigationMode { FollowWaypoints, ChaseTarget, Wander, Hunt };
    /// Where the hunt stands: heading for the approach point, charging, or backing off after a hit.
    enum class HuntPhase { Approach, Ram, BackOff };

    NavigationMode navigationMode = NavigationMode::FollowWaypoints;
    std::string targetTag = "Player";
    Ref<GameObject> target;        ///< chased object; found by tag when empty
    vec3 aimOffset{0};             ///< world offset added to the chased point (flanking, heading off)
    bool followPoint = false;      ///< chase: head for `point` instead (a road the target drove along)
    vec3 point{0};
    std::vector<vec3> waypoints;
    bool loopWaypoints = true;
    float waypointRadius = 8;      ///< m
    float wanderRadius = 80;       ///< m around where the driver started
    float maximumSpeed = 150;      ///< km/h the driver keeps under
    float obstacleRayLength = 18;  ///< m
    uint32_t obstacleMask;         ///< layers felt for (all but the terrain by default)

    // The hunt: the approach point lies this far from the target, beside or behind it.
    float approachDistance = 14;   ///< m
    float lineUpAngle = 40;        ///< degrees off the attack line within which the charge starts
    float backOffTime = 1.4f;      ///< s reversing after hitting the target
    float ramGiveUpTime = 5;       ///< s of charging without a hit before lining up again
    float flipResetTime = 2.5f;    ///< s on the roof or side before the car is set back on its wheels

    // Written by the game (arena robot).
    bool barrierContact = false;   ///< touching an object tagged "barrier"
    std::string barrierZoneName;   ///< which hit zone ("Front", "Back"...) overlaps a barrier
    std::vector<Ref<GameObject>> targetsInZone; ///< candidates seen by the detection zone; nearest is chased

    AIController();
    int currentWaypoint() const { return _waypoint; }
    bool isReversing() const { return _reverseTimer > 0; }
    /// The target the driver is heading for this step (world position).
    vec3 destination() const { return _destination; }
    HuntPhase huntPhase() const { return _phase; }
    /// Hits on the hunted target so far, and times the car was set back on its wheels.
    int targetHits() const { return _hits; }
    int flipResets() const { return _flipResets; }

    void onEnable() override;
    void onDisable() override;
    void drive(CarController& car, float dt, CarInputs& in) override;
    void onCollisionEnter(const Collision& c) override;

private:
    GameObject* chaseTarget();
    vec3 pickDestination();
    float avoidObstacles(float steer);
    void detectStuck(const CarController& car, float dt);
    /// How far ahead of `target` to aim: its velocity times up to `most` seconds, more the farther it is.
    vec3 leadOf(GameObject& target, float most) const;
    vec3 huntPoint(GameObject& target);
    void recoverFromFlip(CarController& car, float dt);

    Ref<CarController> _car;
    bool _wasExternal = false;
    bool _tookPlayersCar = false; ///< the player gets the car back when this driver stops
    int _waypoint = 0;
    vec3 _home{0};
    vec3 _wander{0};
    bool _hasWander = false;
    vec3 _destination{0};
    float _stuckTimer = 0;
    float _reverseTimer = 0;
    int _step = 0;
    float _avoid = 0; ///< steering bias from the last feeler pass
    float _obstacleAhead = 0;
    float _speedCap = 1e9f; ///< km/h, set by the hunt for this step
    float _detourTimer = 0;
    int _detourSide = 1;
    vec3 _detourPoint{0};
    HuntPhase _phase = HuntPhase::Approach;
    float _phaseTime = 0;
    int _hits = 0;
    float _flippedTime = 0;
    int _flipResets = 0;
};

} // namespace zd
