// The car: a rigid body on ray-cast wheels with an engine, gearbox, brakes, driving
// assists, lights, boost, fuel and heat. Its public fields are the values the garage
// tunes and the arena streams; its inputs come from its one driver (the player, an AI,
// a network replica), and a car without a driver holds still.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/vehicle/VehicleTypes.h"
#include "platform/vehicle/WheelCollider.h"

#include <algorithm>

#include <map>
#include <memory>
#include <vector>

namespace zd {

class CarDriver;
class Rigidbody;
struct CarDamage;

class CarController : public Component {
public:
    CarController();
    ~CarController() override;

    // ---- inputs (0..1, steer -1..1); this step's, as the driver gave them ----
    float gasInput = 0;
    float brakeInput = 0;
    float steerInput = 0;
    float handbrakeInput = 0;
    float boostInput = 0;
    float clutchInput = 0; ///< 1: clutch pressed (engine disconnected)
    float fuelInput = 1;   ///< 1 while there is fuel
    /// Takes driver input; off, the car stands with its handbrake on.
    bool canControl = true;
    /// The driver is not the player (AI, network): the player-only rules (the can-control
    /// lock, the traffic assist) do not apply. Without a driver the inputs stay as written.
    bool externalController = false;

    /// Who drives this car (not owned); null: nobody, the car holds still.
    CarDriver* driver() const { return _driver; }
    void setDriver(CarDriver* driver) { _driver = driver; }

    // ---- engine ----
    bool engineRunning = false;
    float engineTorque = 400;     ///< peak torque (N·m)
    float minEngineRPM = 900;
    float maxEngineRPM = 7000;
    float engineInertia = 0.3f;   ///< s for the revs to settle
    bool useRevLimiter = true;
    bool useExhaustFlame = false;
    float engineRPM = 0;
    float engineHeat = 15;        ///< °C
    float engineHeatMultiplier = 1;
    float launched = 0;           ///< 0..1, how much the clutch is slipping for a standing start
    /// Torque share by revs: pairs (share of maxEngineRPM, share of engineTorque), ascending.
    std::vector<std::pair<float, float>> torqueCurve{{0, 0.35f}, {0.25f, 0.75f}, {0.6f, 1.0f}, {0.85f, 0.9f}, {1.0f, 0.7f}};

    // ---- gearbox and drive ----
    int currentGear = 0;
    int direction = 1; ///< 1 forward, -1 reverse
    bool changingGear = false;
    bool semiAutomaticGear = false;
    int totalGears = 6;
    std::vector<float> gearRatios{3.5f, 2.2f, 1.5f, 1.15f, 0.95f, 0.8f};
    float reverseRatio = 3.3f;
    float finalRatio = 3.7f;
    float gearShiftingDelay = 0.25f;   ///< s without drive while shifting
    float gearShiftingThreshold = 0.85f; ///< share of maxEngineRPM that shifts up
    float clutchInertia = 0.25f;       ///< s for the clutch to engage
    bool NGear = false;                ///< neutral
    bool canGoReverseNow = false;
    WheelType wheelType = WheelType::RWD;
    bool applyEngineTorqueToExtraRearWheelColliders = true;
    float maxspeed = 220; ///< km/h

    // ---- brakes and steering ----
    float brakeTorque = 2500;     ///< N·m at each wheel
    float handbrakeTorque = 5000; ///< N·m at each rear wheel
    float steerAngle = 40;        ///< degrees at low speed
    float highspeedsteerAngle = 12;
    float highspeedsteerAngleAtspeed = 120; ///< km/h

    // ---- assists ----
    bool ABS = true;
    bool TCS = true;
    bool ESP = true;
    bool steeringHelper = true;
    bool tractionHelper = true;
    bool applyCounterSteering = false;
    float ABSThreshold = 0.35f;               ///< slip ratio the brakes may reach with anti-lock
    float TCSStrength = 1;                    ///< 0..1, how much wheel spin cuts the engine
    float ESPStrength = 0.5f;                 ///< 0..1, how hard stability control corrects the yaw
    float steerHelperLinearVelStrength = 0.1f; ///< 0..1, how much the velocity follows the heading
    float steerHelperAngularVelStrength = 0.1f;
    float tractionHelperStrength = 0.1f;
    float counterSteeringFactor = 0.5f;

    // ---- body ----
    float antiRollFrontHorizontal = 8000; ///< N per unit of compression difference
    float antiRollRearHorizontal = 6000;
    float antiRollVertical = 0;
    float downForce = 2; ///< N per (m/s)²

    // ---- boost, turbo, fuel ----
    bool useNOS = false;
    float NoS = 100;            ///< 0..100
    float NoSConsumption = 25;  ///< per second of boost
    float NoSRegenerate = 10;   ///< per second without boost
    float NoSTorqueFactor = 1.5f;
    bool useTurbo = false;
    float turboBoost = 0;       ///< 0..1 spool
    float turboTorqueFactor = 1.25f;
    bool useFuelConsumption = false;
    float fuelTank = 60;        ///< litres
    float fuelTankCapacity = 60;
    float fuelConsumptionRate = 0.1f; ///< litres per second at full throttle and revs

    // ---- lights ----
    bool lowBeamHeadLightsOn = false;
    bool highBeamHeadLightsOn = false;
    IndicatorsOn indicatorsOn = IndicatorsOn::Off;

    // ---- read-outs ----
    float speed = 0;        ///< km/h, always positive
    float forwardSpeed = 0; ///< km/h, negative when rolling backwards
    /// Grip multipliers of the driving-behaviour preset.
    float frontSidewaysGrip = 1;
    float rearSidewaysGrip = 1;

    // ---- operations the garage and the game call ----
    const std::vector<WheelCollider*>& wheels() const { return _wheels; }
    void setFrontSuspensionDistances(float d);
    void setRearSuspensionDistances(float d);
    void setFrontSuspensionsSpring(float force);
    void setFrontSuspensionsDamper(float damper);
    void setRearSuspensionsSpring(float force);
    void setRearSuspensionsDamper(float damper);
    void setFrontCambers(float degrees);
    void setRearCambers(float degrees);
    void setTyreSmokeColor(int groundIndex, vec4 color);
    vec4 tyreSmokeColor(int groundIndex) const;
    /// Colour of the smoke a wheel makes on the ground it is on now.
    vec4 tyreSmokeColorOf(const WheelCollider& wheel) const { return tyreSmokeColor(std::max(wheel.groundIndex(), 0)); }
    void startEngine();
    void killEngine();
    /// Upright on the same spot, heading kept, standing still.
    void resetVehicle();
    void gearShiftUp();
    void gearShiftDown();
    Rigidbody* rigidbody() const { return _body.get(); }

    /// The created-in-garage rule: show cars have no effects, sounds or damage.
    GameObject* contactEffectsHolder() const { return _effects.get(); }
    GameObject* soundsHolder() const { return _sounds.get(); }
    const CarDamage* damage() const { return _damage.get(); }
    bool createdInGarage() const { return _inGarage; }

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const Collision& c) override;

private:
    friend class CarPowertrain;
    friend class CarAssists;
    void collectWheels();
    void readInputs(float dt);
    void applyInputs(const CarInputs& in);
    float currentSteerAngle() const;
    /// Puts a body with a velocity that is not a number back at rest.
    void steadyBody(Rigidbody& rb);

    CarDriver* _driver = nullptr;
    Ref<Rigidbody> _body;
    std::vector<WheelCollider*> _wheels;
    std::map<int, vec4> _smokeColors;
    Ref<GameObject> _effects;
    Ref<GameObject> _sounds;
    std::unique_ptr<CarDamage> _damage;
    bool _inGarage = false;
    float _shiftTimer = 0;
    int _pendingGear = 0;
    float _lastYaw = 0;
    bool _hasYaw = false;
    bool _warnedUnsound = false;
};

} // namespace zd
