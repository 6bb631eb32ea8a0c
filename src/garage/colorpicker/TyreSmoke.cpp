/*
 * Visits the smoke effects on a car's wheels and applies one action to each particle system found:
 * start, stop or recolour.
 */
#include "garage/colorpicker/TyreSmoke.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/CarController.h"

namespace ZantorGames::TyreSmoke {
namespace {

// Effects without an object or without a particle system are skipped.
template <typename Fn> void eachEmitter(zd::CarController& car, Fn fn) {
    for (zd::WheelCollider* wheel : car.wheels())
        for (auto& effect : wheel->smokeEffects)
            if (zd::GameObject* obj = effect.get())
                if (auto* ps = obj->getComponent<zd::ParticleSystem>()) fn(*obj, *ps);
}

} // namespace

void setShown(zd::CarController& car, bool shown) {
    // Coloured before play, so the smoke starts in the car's current colour.
    tint(car);
    eachEmitter(car, [shown](zd::GameObject& obj, zd::ParticleSystem& ps) {
        if (shown) {
            obj.setActive(true);
            ps.play();
        } else {
            ps.stop();
        }
    });
}

void tint(zd::CarController& car) {
    zd::vec3 rgb(car.tyreSmokeColor(0));
    eachEmitter(car, [rgb](zd::GameObject&, zd::ParticleSystem& ps) { ps.setColor(rgb); });
}

} // namespace ZantorGames::TyreSmoke
