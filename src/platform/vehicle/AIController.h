// The computer driver of a car: it hunts a target (the police chase the object tagged
// "Player"), follows way points or wanders, feels for obstacles with ray casts and backs
// out when stuck or against a barrier. While enabled it is the car's driver, and the car
// runs with its external-input flag on.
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
    enum class NavigationMode { FollowWaypoints, ChaseTarget, Wander };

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

    // Written by the game (arena robot).
    bool barrierContact = false;   ///< touching an object tagged "barrier"
    std::string barrierZoneName;   ///< which hit zone ("Front", "Back"...) overlaps a barrier
    std::vector<Ref<GameObject>> targetsInZone; ///< candidates seen by the detection zone; nearest is chased

    AIController();
    int currentWaypoint() const { return _waypoint; }
    bool isReversing() const { return _reverseTimer > 0; }
    /// The target the driver is heading for this step (world position).
    vec3 destination() const { return _destination; }

    void onEnable() override;
    void onDisable() override;
    void drive(CarController& car, float dt, CarInputs& in) override;

private:
    GameObject* chaseTarget();
    vec3 pickDestination();
    float avoidObstacles(float steer);
    void detectStuck(const CarController& car, float dt);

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
};

} // namespace zd
