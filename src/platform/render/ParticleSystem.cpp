/*
 * Spawns, moves and expires particles on the CPU, and works out their current size and colour from
 * their age. update() passes the frame time to simulate(), which moves the particles, removes
 * expired ones and then calls emit() for what the rate has earned. A direct emit() gives a burst
 * under the same budget, which follows the quality level. Enabling adds the system to the list
 * behind all(); disabling removes it and drops its particles.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ComponentList.h"
#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

namespace zd {

ParticleSystem::ParticleSystem(ParticlePreset preset) : _preset(preset) { applyPreset(preset); }
ParticleSystem::~ParticleSystem() { ComponentList<ParticleSystem>::remove(this); }

const std::vector<ParticleSystem*>& ParticleSystem::all() { return ComponentList<ParticleSystem>::items(); }

void ParticleSystem::applyPreset(ParticlePreset preset) {
    _preset = preset;
    switch (preset) {
    case ParticlePreset::Smoke:
        // Gravity counts downwards, so the negative value makes smoke speed up as it rises.
        rateOverTime = 18, maxParticles = 120, lifetime = 2.5f, speed = 1.2f, spread = 0.35f, gravity = -0.3f;
        startColor = {0.55f, 0.55f, 0.55f, 0.55f}, endColor = {0.6f, 0.6f, 0.6f, 0};
        startSize = 0.4f, endSize = 2.2f, additive = false;
        break;
    case ParticlePreset::Fire:
        rateOverTime = 40, maxParticles = 120, lifetime = 0.8f, speed = 2.0f, spread = 0.25f, gravity = -1.5f;
        startColor = {1.0f, 0.75f, 0.25f, 0.9f}, endColor = {0.8f, 0.15f, 0.02f, 0};
        startSize = 0.6f, endSize = 0.15f, additive = true;
        break;
    case ParticlePreset::Explosion:
        rateOverTime = 0, maxParticles = 150, lifetime = 1.1f, speed = 7.0f, spread = 1.0f, gravity = 2.0f;
        startColor = {1.0f, 0.7f, 0.2f, 1.0f}, endColor = {0.3f, 0.1f, 0.05f, 0};
        startSize = 1.0f, endSize = 3.0f, additive = true, emitting = false;
        break;
    case ParticlePreset::Dust:
        rateOverTime = 25, maxParticles = 150, lifetime = 1.6f, speed = 0.8f, spread = 0.9f, gravity = 0.4f;
        startColor = {0.55f, 0.45f, 0.32f, 0.5f}, endColor = {0.6f, 0.5f, 0.38f, 0};
        startSize = 0.3f, endSize = 1.4f, additive = false;
        break;
    case ParticlePreset::Sparks:
        rateOverTime = 0, maxParticles = 160, lifetime = 0.45f, speed = 5.0f, spread = 0.7f, gravity = 9.81f;
        startColor = {1.0f, 0.8f, 0.3f, 1.0f}, endColor = {1.0f, 0.3f, 0.0f, 0.2f};
        startSize = 0.2f, endSize = 0.06f, additive = true, emitting = false;
        break;
    }
}

int ParticleSystem::budget() const {
    // Smoke's 120 particles become 42 at the Low scale of 0.35; the result is at least 1.
    return std::max(1, int(std::lround(maxParticles * QualitySettings::settings().particleScale)));
}

float ParticleSystem::random01() {
    // xorshift: cheap and deterministic per system, the look needs no better
    _seed ^= _seed << 13;
    _seed ^= _seed >> 17;
    _seed ^= _seed << 5;
    // The low 24 bits fit a float exactly, and both 0 and 1 can come out.
    return float(_seed & 0xffffff) / float(0xffffff);
}

vec3 ParticleSystem::randomInSphere() {
    // Draws from the enclosing cube until a point falls inside the sphere, which succeeds about
    // half the time; after eight misses the centre serves.
    for (int i = 0; i < 8; ++i) {
        vec3 p(random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1);
        if (glm::dot(p, p) <= 1) return p;
    }
    return vec3(0);
}

void ParticleSystem::emit(int count) {
    const Transform& t = transform();
    vec3 origin = t.position();
    vec3 dir = t.up();
    const int most = budget();
    if (int(_particles.capacity()) < most) _particles.reserve(size_t(maxParticles)); // once, for the full-quality budget
    // Turns negative when the quality level drops while many particles live; the loop then adds
    // none.
    int room = most - int(_particles.size());
    for (int i = 0; i < std::min(count, room); ++i) {
        vec3 jitter = randomInSphere();
        // The small upward push keeps the vector from being zero, as with spread 1 and a jitter of
        // zero, which could not be normalised.
        vec3 d = glm::normalize(glm::mix(dir, jitter, spread) + vec3(0, 1e-4f, 0));
        float life = lifetime * (0.75f + 0.5f * random01());
        _particles.push_back({origin + jitter * shapeRadius, d * speed * (0.7f + 0.6f * random01()), 0, life});
    }
}

void ParticleSystem::simulate(float dt) {
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, so their places are free again in the same step.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting && rateOverTime > 0) {
        // Carries the fraction between steps: 18 per second at full scale and 60 steps per second
        // earns 0.3 a step, so the fourth emits one and keeps 0.2.
        _emitCarry += rateOverTime * QualitySettings::settings().particleScale * dt;
        int n = int(_emitCarry);
        _emitCarry -= float(n);
        emit(n);
    }
}

float ParticleSystem::sizeOf(const Particle& p) const {
    return glm::mix(startSize, endSize, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

vec4 ParticleSystem::colorOf(const Particle& p) const {
    return glm::mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

void ParticleSystem::onEnable() {
    ComponentList<ParticleSystem>::add(this);
    _particles.reserve(size_t(std::max(maxParticles, 1)));
    if (playOnEnable && _preset != ParticlePreset::Explosion) emitting = true;
}

void ParticleSystem::onDisable() {
    ComponentList<ParticleSystem>::remove(this);
    // Clearing keeps the vector's capacity for the next time the system is enabled.
    _particles.clear();
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

} // namespace zd
