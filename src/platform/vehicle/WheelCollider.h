// One wheel of a car: a ray-cast spring and damper, and a tyre that turns the wheel's
// spin and the ground's motion into grip, slip and drift. The car controller sets the
// torques and the steering angle and calls simulate() once per physics step; the wheel
// pushes the car's body and turns and spins its visual model.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/vehicle/TyreModel.h"
#include "platform/vehicle/VehicleTypes.h"

#include <vector>

namespace zd {

class Rigidbody;
class Transform;

class WheelCollider : public Component {
public:
    // Settings (the garage changes them while you watch).
    float radius = 0.35f;             ///< m
    float suspensionDistance = 0.2f;  ///< travel (m); below kMinTravel the wheel keeps a short one
    float spring = 35000;             ///< N/m
    float damper = 3500;              ///< N·s/m
    float camber = 0;                 ///< degrees, visual tilt of the wheel model
    float wheelMass = 20;             ///< kg, sets the spin inertia
    float grip = 1.6f;                ///< multiplies the ground's friction into the tyre's peak grip
    float forwardGrip = 1;            ///< extra multipliers (behaviour presets)
    float sidewaysGrip = 1;
    Axle axle = Axle::Auto;           ///< Auto: front when ahead of the body's origin
    TyreModel tyre;
    Ref<GameObject> wheelModel;       ///< the visual wheel; spun, steered and moved with the suspension
    std::vector<Ref<GameObject>> smokeEffects; ///< the wheel's smoke emitters, filled by the car template
    uint32_t groundMask = kAllLayers;

    static constexpr float kMinTravel = 0.14f;
    /// m/s: how fast the ground may push the wheel up into the body (beyond the body's own fall).
    static constexpr float kMaxClosingSpeed = 3.0f;
    /// m/s of stroke past which the damper gives only a quarter as much.
    static constexpr float kDamperKnee = 0.4f;
    /// The most a wheel carries, in shares of its part of the car's weight.
    static constexpr float kMaxLoadShare = 16.0f;

    // Set by the car controller each step.
    float motorTorque = 0; ///< N·m, positive drives forward
    float brakeTorque = 0; ///< N·m, always resisting the spin
    float steerAngle = 0;  ///< degrees, positive turns right
    float absThreshold = -1; ///< < 0: no anti-lock; else how far past the tyre's peak slip (share) the brake may go

    // Results of the last step.
    bool isGrounded() const { return _grounded; }
    const RaycastHit& groundHit() const { return _hit; }
    int groundIndex() const { return _hit.collider ? _groundIndex : -1; }
    float compression() const { return _compression; } ///< 0 extended .. 1 fully compressed
    float load() const { return _load; }               ///< N
    float slip() const { return _slip; }               ///< slip ratio, + spinning, - locking
    float sideSlip() const { return _sideSlip; }        ///< slip angle (rad)
    float angularVelocity() const { return _omega; }    ///< rad/s
    float rpm() const;
    float smokeAmount() const { return _smoke; }        ///< 0..1, for the tyre-smoke effect
    /// Drive torque the tyre could carry in the last step without spinning (N·m); 0 in the air.
    float gripTorque() const { return _gripTorque; }
    bool isFront() const;
    /// Lateral position relative to the body (negative: left side).
    float side() const;
    /// Where the wheel sits on its body, measured once (the car controller calls it when it gathers its wheels).
    void measurePlacement();

    /// One step: suspension and tyre; `sharedMass` is the body's mass per grounded wheel. Every
    /// wheel solves against the same body state, then applyImpulse() pushes the body, so no wheel
    /// of the car goes first.
    void simulate(Rigidbody& body, float dt, float sharedMass);
    void applyImpulse(Rigidbody& body);
    /// Extra vertical force from the anti-roll bars, applied at this wheel's contact (N).
    void applyAntiRoll(Rigidbody& body, float force);
    /// Moves, turns and spins the visual model.
    void updateVisual();
    void resetSpin() { _omega = 0; }
    /// Back to a wheel at rest with its spring unloaded (after its car was found unsound).
    void settleState() {
        _omega = _slip = _sideSlip = _load = _gripTorque = _smoke = 0;
        _lastLength = -1;
        _impulse = vec3(0);
        _up = vec3(0, 1, 0);
    }
    /// Spins the wheel as if rolling at this ground speed (m/s), for cars placed in motion.
    void matchGroundSpeed(float metresPerSecond) { _omega = metresPerSecond / radius; }

private:
    float travel() const;
    void solveTyre(Rigidbody& body, float dt, float sharedMass);
    void spinFree(float dt);

    bool _grounded = false;
    RaycastHit _hit;
    int _groundIndex = 0;
    float _compression = 0;
    float _length = 0; ///< current spring length (m)
    float _lastLength = -1;
    float _load = 0;
    float _slip = 0;
    float _sideSlip = 0;
    float _omega = 0;
    float _spinAngle = 0; ///< degrees, for the visual
    float _smoke = 0;
    vec3 _up{0, 1, 0};
    vec3 _impulse{0};
    float _gripTorque = 0;
    bool _measured = false;
    vec3 _placement{0}; ///< mount position in the body's space
};

} // namespace zd
