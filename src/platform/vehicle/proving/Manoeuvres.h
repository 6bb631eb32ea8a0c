// The runs of the feel bench, each on a fresh track with a fresh car: sprint, top
// speed, stopping, steady cornering, climbing and crossing obstacles. The car is
// driven by a few simple control laws through its external inputs, so a run is
// the same every time and needs no player.
#pragma once

#include "platform/core/Math.h"
#include "platform/vehicle/proving/ProvingGround.h"

#include <functional>

namespace zd {

class CarController;
class Engine;

namespace proving {

/// Makes a fresh car whose wheels rest about on height `position.y`, facing `rotation`.
using CarMaker = std::function<CarController*(vec3 position, quat rotation)>;

struct Crossing {
    bool upright = true;  ///< on its wheels once it settled after the obstacle
    float maxRoll = 0;    ///< degrees
    float maxPitch = 0;   ///< degrees
    float speedAfter = 0; ///< km/h, a little past the obstacle
};

class Manoeuvres {
public:
    Manoeuvres(Engine& engine, CarMaker make) : _engine(engine), _make(std::move(make)) {}

    /// Seconds from standstill to 100 km/h at full throttle on asphalt; < 0 when not reached in 30 s.
    float zeroToHundred();
    /// Highest speed reached in a minute at full throttle on a long flat pad (km/h).
    float topSpeed();
    /// Metres from 100 km/h to a standstill with the brake held, on asphalt.
    float stoppingDistance(bool abs);
    /// Steady lateral acceleration (g) held on a circle of this radius, speed raised slowly.
    float lateralGrip(float radius = 50);
    /// Speed (km/h) at full throttle from a standstill, `metres` up a slope of this surface.
    float speedUpSlope(Surface surface, float degrees, float metres = 50);
    /// True when the car, from rest on the slope, gets 15 m up it at full throttle.
    bool climbs(float degrees);
    /// Steepest grass slope (whole degrees, in steps of `stepDegrees`) the car climbs.
    float steepestClimb(float from = 20, float to = 60, float stepDegrees = 2);
    /// Over a 20 cm slab hit at `yawDegrees` off square, holding `kmh`.
    Crossing overStep(float kmh, float yawDegrees = 20, float height = 0.2f);
    /// Over the rails hit at `yawDegrees` off square, holding `kmh`.
    Crossing overRails(float kmh, float yawDegrees = 30);

private:
    CarController* spawn(vec3 at = vec3(0), quat rotation = kIdentity);
    void finish(CarController* car);
    /// One frame: throttle or brake to hold `kmh` (< 0: full throttle), steer to keep the line x = 0.
    void holdLine(CarController& car, float kmh);
    Crossing cross(float kmh);

    Engine& _engine;
    CarMaker _make;
};

} // namespace proving
} // namespace zd
