/*
 * Turns the pedals into wheel torques in one pass: the direction is settled first, the road speed
 * then picks the gear, the driven wheels' spin sets the engine revs, and the torque at those revs
 * is split among the driven wheels. Revs, turbo, gear timer, fuel and heat live in the car, so
 * each step continues from the last. The gear ratio is read before the shift logic runs, so a gear
 * engaged in this step changes the ratio in the next one.
 */
#include "platform/vehicle/CarPowertrain.h"

#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleGameState.h"
#include "platform/vehicle/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace zd {
namespace {

constexpr float kRadToRpm = 60.0f / (2 * 3.14159265f);

} // namespace

// Interpolates between curve points of rev share and torque share, which must be sorted by rev
// share. Outside the curve the end values hold, and a car without a curve gets full torque.
// Between (0.4, 0.8) and (0.6, 1.0), a rev share of 0.5 gives 0.9.
float CarPowertrain::torqueShare(const CarController& car, float rpm) {
    const auto& c = car.torqueCurve;
    if (c.empty() || car.maxEngineRPM <= 0) return 1;
    float x = rpm / car.maxEngineRPM;
    if (x <= c.front().first) return c.front().second;
    for (size_t i = 1; i < c.size(); ++i) {
        if (x <= c[i].first) {
            float t = (x - c[i - 1].first) / std::max(c[i].first - c[i - 1].first, 1e-6f);
            return c[i - 1].second + (c[i].second - c[i - 1].second) * t;
        }
    }
    return c.back().second;
}

bool CarPowertrain::isDriven(const CarController& car, int index) {
    const auto& wheels = car.wheels();
    WheelCollider* w = wheels[index];
    if (!w->enabled()) return false;
    if (car.wheelType == WheelType::FWD) return w->isFront();
    if (w->isFront()) return car.wheelType == WheelType::AWD;
    // Rear wheels past the first two (six-wheelers) only when asked.
    int rearBefore = 0;
    // The order of the wheel list decides which rear wheels come first, and disabled ones count
    // too.
    for (int i = 0; i < index; ++i) rearBefore += wheels[i]->isFront() ? 0 : 1;
    return rearBefore < 2 || car.applyEngineTorqueToExtraRearWheelColliders;
}

void CarPowertrain::autoReverse(CarController& car) {
    // Set before the early returns, so it stays current for cars that do not reverse
    // automatically.
    car.canGoReverseNow = car.forwardSpeed < 5.0f;
    if (car.semiAutomaticGear) return;
    // An external driver in a traffic run shifts on its own.
    if (car.externalController && VehicleGameState::current().inputRules() == InputRules::TrafficRun) return;
    // The car must be almost stopped, below 1.5 km/h, before the brake pedal turns into reverse
    // drive. The opposite switch mirrors this, and the light-pedal conditions keep a driver
    // pressing both pedals in the present direction.
    if (car.direction == 1 && car.brakeInput > 0.5f && car.gasInput < 0.1f && car.forwardSpeed < 1.5f && car.canGoReverseNow) {
        car.direction = -1;
        car.currentGear = 0;
    } else if (car.direction == -1 && car.gasInput > 0.5f && car.brakeInput < 0.1f && car.forwardSpeed > -1.5f) {
        car.direction = 1;
        car.currentGear = 0;
    }
}

void CarPowertrain::shiftGears(CarController& car, float dt, float drive, float roadRpm) {
    // The ratio table also limits the gear count, so a larger totalGears cannot index past its
    // end.
    const int gears = std::clamp(std::min(car.totalGears, int(car.gearRatios.size())), 1, 32);
    car.currentGear = std::clamp(car.currentGear, 0, gears - 1);
    if (car.changingGear) {
        car._shiftTimer -= dt;
        if (car._shiftTimer <= 0) {
            car.currentGear = std::clamp(car._pendingGear, 0, gears - 1);
            car.changingGear = false;
        }
        return;
    }
    if (car.semiAutomaticGear || car.direction < 0 || car.NGear) return;
    // Shifts follow the road speed, so wheels spinning in the air or on ice do not run up the gears.
    const float up = car.maxEngineRPM * car.gearShiftingThreshold;
    int next = car.currentGear;
    // With 7000 maximum revs and a threshold of 0.8, shifting up needs engine revs above 5600 and
    // road revs above 5040, while shifting down waits for road revs below 2520. The wide gap keeps
    // the box from hunting between two gears.
    if (car.engineRPM > up && roadRpm > up * 0.9f && drive > 0.1f && car.currentGear < gears - 1) next = car.currentGear + 1;
    else if (roadRpm < up * 0.45f && car.currentGear > 0) next = car.currentGear - 1;
    if (next != car.currentGear) {
        car._pendingGear = next;
        car._shiftTimer = car.gearShiftingDelay;
        // Without a delay the gear changes at once and the drive is not interrupted.
        car.changingGear = car.gearShiftingDelay > 0;
        if (!car.changingGear) car.currentGear = next;
    }
}

float CarPowertrain::engineTorqueNow(CarController& car, float dt, float drive) {
    float t = car.engineTorque * torqueShare(car, car.engineRPM) * drive;
    if (car.useRevLimiter && car.engineRPM >= car.maxEngineRPM * 0.98f) t = 0;
    const float revShare = clamp01(car.engineRPM / std::max(car.maxEngineRPM, 1.0f));
    if (car.useTurbo) {
        // The turbo follows throttle times rev share with a lag of about half a second. At full
        // boost a factor of 1.3 multiplies the torque by 1.3.
        car.turboBoost += (drive * revShare - car.turboBoost) * clamp01(dt * 2);
        t *= 1 + (car.turboTorqueFactor - 1) * car.turboBoost;
    } else {
        car.turboBoost = 0;
    }
    if (car.useNOS && car.boostInput > 0.5f && car.NoS > 0 && drive > 0) {
        t *= car.NoSTorqueFactor;
        car.NoS = std::max(0.0f, car.NoS - car.NoSConsumption * dt);
    } else {
        car.NoS = std::min(100.0f, car.NoS + car.NoSRegenerate * dt);
    }
    if (car.useFuelConsumption && car.engineRunning) {
        car.fuelTank = std::max(0.0f, car.fuelTank - car.fuelConsumptionRate * drive * revShare * dt);
        if (car.fuelTank <= 0) car.killEngine();
    }
    // A tank that ran dry just above gives zero here, which already cuts the torque in this step.
    car.fuelInput = (!car.useFuelConsumption || car.fuelTank > 0) ? 1.0f : 0.0f;
    // The target runs from 15 at rest to 110 at full revs and full throttle; full revs without
    // throttle give 43.5.
    const float heatTarget = 15 + 95 * revShare * (0.3f + 0.7f * drive);
    car.engineHeat += (heatTarget - car.engineHeat) * clamp01(dt * 0.05f * car.engineHeatMultiplier);
    // These checks come last so that turbo, boost, fuel and heat still advance while the gearbox
    // shifts or is in neutral.
    if (!car.engineRunning || car.fuelInput <= 0 || car.changingGear || car.NGear) return 0;
    if (car.speed >= car.maxspeed) return 0;
    return t;
}

void CarPowertrain::update(CarController& car, float dt) {
    const auto& wheels = car.wheels();
    autoReverse(car);
    const bool reverse = car.direction < 0;
    // With an automatic box the pedals swap roles in reverse.
    const float drive = (reverse && !car.semiAutomaticGear) ? car.brakeInput : car.gasInput;
    const float brake = (reverse && !car.semiAutomaticGear) ? car.gasInput : car.brakeInput;

    const float ratio = (reverse ? car.reverseRatio : car.gearRatios[std::min<size_t>(car.currentGear, car.gearRatios.size() - 1)]) *
                        car.finalRatio;
    float radius = 0;
    for (int i = 0; i < int(wheels.size()); ++i)
        if (isDriven(car, i)) radius = std::max(radius, wheels[i]->radius);
    // Converts km/h to wheel revs, then to engine revs through the gearing: 36 km/h on a 0.35 m
    // wheel is about 273 rpm, or 2728 at a ratio of 10.
    const float roadRpm = radius > 0 ? std::abs(car.forwardSpeed) / 3.6f / radius * kRadToRpm * ratio : 0;
    shiftGears(car, dt, drive, roadRpm);

    float omegaSum = 0;
    int driven = 0;
    for (int i = 0; i < int(wheels.size()); ++i)
        if (isDriven(car, i)) {
            omegaSum += std::abs(wheels[i]->angularVelocity());
            ++driven;
        }
    const float wheelRpm = driven ? omegaSum / driven * kRadToRpm : 0;
    const float fromWheels = wheelRpm * ratio;
    const bool engaged = !car.changingGear && !car.NGear;
    const float idle = car.engineRunning ? car.minEngineRPM : 0;
    float target;
    // With revs from 1000 to 7000 and full throttle, a disengaged engine aims for 5800. An engaged
    // one at standstill aims for 3150 with the clutch slipping, and from 1600 wheel-side revs
    // upward it follows the wheels.
    if (!car.engineRunning) target = 0;
    else if (!engaged) target = idle + drive * (car.maxEngineRPM - idle) * 0.8f;
    else if (fromWheels < car.minEngineRPM * 1.6f && drive > 0.05f)
        target = std::max(fromWheels, idle + drive * (car.maxEngineRPM * 0.45f - idle)); // clutch slips to launch
    else target = std::max(fromWheels, idle);
    // The share of the revs that the clutch slips away: 1050 from the wheels against a target of
    // 3150 gives 0.67, and 0 means the clutch is locked.
    car.launched = engaged && car.engineRunning ? clamp01((target - fromWheels) / std::max(target, 1.0f)) : 0;
    // A locked clutch ties the engine to the wheels, so the revs settle four times faster.
    const float settle = engaged && car.launched <= 0 ? car.engineInertia * 0.25f : car.engineInertia;
    car.engineRPM += (target - car.engineRPM) * clamp01(dt / std::max(settle, 1e-3f));
    car.engineRPM = std::clamp(car.engineRPM, 0.0f, car.maxEngineRPM * 1.02f);
    const float clutchTarget = engaged ? car.launched : 1.0f;
    car.clutchInput += (clutchTarget - car.clutchInput) * clamp01(dt / std::max(car.clutchInertia, 1e-3f));

    // Runs after the revs are updated, because the curve, limiter and turbo read them. The
    // direction gives the torque its sign.
    const float torque = engineTorqueNow(car, dt, drive) * ratio * float(car.direction);
    for (int i = 0; i < int(wheels.size()); ++i) {
        WheelCollider* w = wheels[i];
        float t = isDriven(car, i) && driven ? torque / driven : 0;
        if (car.TCS && t != 0 && w->isGrounded()) {
            // Traction control holds the torque at what the tyre can carry, and trims it further
            // while the wheel still spins past the tyre's peak (a weaker setting trims less), so a
            // spinning wheel comes back without the drive being cut off.
            const float strength = clamp01(car.TCSStrength);
            float most = w->gripTorque();
            // Multiplying by the torque's sign makes slip positive when the wheel spins in the
            // drive direction, so one test serves forward and reverse.
            const float spin = w->slip() * (t > 0 ? 1.0f : -1.0f) - w->tyre.peakSlip * 1.5f;
            // At full strength, a spin of 0.05 past the limit leaves 75% of the grip torque; 0.1
            // or more leaves half.
            if (spin > 0) most *= std::clamp(1 - spin * 5 * strength, 0.5f, 1.0f);
            if (std::abs(t) > most) t = std::copysign(most, t);
        }
        w->motorTorque = t;
        w->brakeTorque = brake * car.brakeTorque;
        w->absThreshold = car.ABS ? car.ABSThreshold : -1.0f;
        // Must follow the assignments above, since it adds to the brake torque and cancels the
        // drive on the rear wheels. Driven front wheels keep pulling.
        if (!w->isFront() && car.handbrakeInput > 0) {
            w->brakeTorque += car.handbrakeInput * car.handbrakeTorque;
            w->motorTorque = 0;
            w->absThreshold = -1; // the handbrake locks on purpose
        }
    }
}

} // namespace zd
