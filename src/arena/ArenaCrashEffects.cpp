/*
 * Builds the particle effects of a damaged car and turns a dead car into a wreck. Health is first
 * mapped to a share between 0 and 1, and smokeRate and thicken blend their values by that share.
 * leaveWreck freezes the car, chars its materials through burn and schedules its removal. Nothing
 * is remembered between calls; the state lives in the objects passed in.
 */
#include "arena/ArenaCrashEffects.h"

#include "arena/ArenaPlayerScript.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/CarController.h"

#include <algorithm>

namespace ZantorGames::ArenaCrashEffects {

namespace {

zd::ParticleSystem* effect(zd::GameObject& parent, const char* name, zd::ParticlePreset preset) {
    auto* o = zd::GameObject::create(name, &parent);
    return o->addComponent<zd::ParticleSystem>(preset);
}

float mix(float a, float b, float t) { return a + (b - a) * t; }

/// 0 at the smoke threshold, 1 at no health left.
float damageShare(float health) {
    // Half the smoke threshold gives 0.5. The clamp holds the share at 0 above the threshold and
    // at 1 for health below zero.
    return std::clamp(1 - health / ArenaPlayerScript::kSmokeHealth, 0.0f, 1.0f);
}

} // namespace

zd::ParticleSystem* makeSmoke(zd::GameObject& parent) {
    auto* smoke = effect(parent, "DamageSmoke", zd::ParticlePreset::Smoke);
    smoke->maxParticles = 220;
    thicken(*smoke, ArenaPlayerScript::kSmokeHealth);
    return smoke;
}

zd::ParticleSystem* makeFire(zd::GameObject& parent) {
    auto* fire = effect(parent, "DamageFire", zd::ParticlePreset::Fire);
    fire->shapeRadius = 0.35f;
    fire->startSize = 0.8f;
    fire->rateOverTime = 55;
    return fire;
}

zd::ParticleSystem* makeExplosion(zd::GameObject& parent) {
    auto* blast = effect(parent, "Explosion", zd::ParticlePreset::Explosion);
    blast->shapeRadius = 0.6f;
    blast->emit(blast->maxParticles);
    // The fireball leaves a dark cloud that rolls up over the wreck.
    auto* cloud = effect(blast->gameObject(), "ExplosionSmoke", zd::ParticlePreset::Smoke);
    cloud->startColor = {0.12f, 0.11f, 0.1f, 0.8f};
    cloud->endColor = {0.2f, 0.2f, 0.2f, 0};
    cloud->startSize = 1.2f, cloud->endSize = 4.5f, cloud->lifetime = 3.5f, cloud->speed = 2.5f, cloud->spread = 0.6f;
    // Continuous emission is off, so the cloud is just the one burst of 60.
    cloud->emitting = false;
    cloud->emit(60);
    return blast;
}

float smokeRate(float health) {
    if (health >= ArenaPlayerScript::kSmokeHealth) return 0;
    // A share of 0.5 gives 8 + 52 * 0.5 = 34 particles a second.
    return mix(8, 60, damageShare(health));
}

void thicken(zd::ParticleSystem& smoke, float health) {
    const float t = damageShare(health);
    // smokeRate is 0 at the threshold, which is the health makeSmoke passes in, so the floor of 8
    // keeps new smoke visible.
    smoke.rateOverTime = std::max(smokeRate(health), 8.0f);
    const float grey = mix(0.62f, 0.08f, t);
    smoke.startColor = {grey, grey, grey, mix(0.45f, 0.85f, t)};
    smoke.endColor = {grey + 0.1f, grey + 0.1f, grey + 0.1f, 0};
    smoke.startSize = mix(0.35f, 0.8f, t);
    smoke.endSize = mix(2.0f, 4.0f, t);
    smoke.lifetime = mix(2.0f, 3.5f, t);
    smoke.speed = mix(1.0f, 2.2f, t);
}

void burn(zd::GameObject& car) {
    for (auto* r : car.getComponentsInChildren<zd::MeshRenderer>(true)) {
        if (!r->material) continue;
        zd::Material& m = r->ownMaterial();
        // Each channel is scaled down and lifted a little, so white ends near (0.15, 0.125, 0.12)
        // and black does not stay fully black. Alpha is kept, so see-through parts stay
        // see-through.
        m.color = {m.color.r * 0.12f + 0.03f, m.color.g * 0.1f + 0.025f, m.color.b * 0.1f + 0.02f, m.color.a};
        m.metallic = 0;
        m.smoothness = 0.05f;
        m.emissive = zd::vec3(0);
    }
}

void leaveWreck(zd::GameObject& car) {
    if (auto* controller = car.getComponentInChildren<zd::CarController>(true)) {
        controller->canControl = false;
        // Turning kinematic stops the body too.
        if (auto* body = controller->rigidbody()) body->setKinematic(true);
    }
    burn(car);
    zd::GameObject::destroy(&car, kWreckSeconds);
}

} // namespace ZantorGames::ArenaCrashEffects
