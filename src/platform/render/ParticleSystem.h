// Smoke, fire, explosions, dust and sparks: particles simulated on the CPU each frame and
// drawn as camera-facing billboards. A preset fills the look; every field stays settable.
// The particle store is sized once for the budget, so a running effect never allocates.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace zd {

enum class ParticlePreset { Smoke, Fire, Explosion, Dust, Sparks };

struct Particle {
    vec3 position;
    vec3 velocity;
    float age;
    float lifetime;
};

class ParticleSystem : public Component {
public:
    explicit ParticleSystem(ParticlePreset preset = ParticlePreset::Smoke);
    ~ParticleSystem() override;

    void applyPreset(ParticlePreset preset);
    ParticlePreset preset() const { return _preset; }

    bool emitting = true;     ///< continuous emission on/off (bursts still work)
    float rateOverTime = 20;  ///< particles per second at full quality
    int maxParticles = 200;   ///< at full quality
    vec4 startColor{0.6f, 0.6f, 0.6f, 0.6f};
    vec4 endColor{0.6f, 0.6f, 0.6f, 0};
    float startSize = 0.5f;   ///< metres
    float endSize = 2;        ///< metres
    float lifetime = 2;       ///< seconds
    float speed = 1;          ///< metres per second along the emission direction
    float spread = 0.3f;      ///< 0 straight along forward (the object's up for smoke/fire), 1 all directions
    float gravity = 0;        ///< metres per second squared, down
    float shapeRadius = 0.1f; ///< emission sphere radius
    bool additive = false;    ///< fire glows; smoke and dust blend
    bool playOnEnable = true;

    /// Recolours the effect (tyre smoke in the disk colour): start and end share the colour, alphas stay.
    void setColor(vec3 rgb) {
        startColor = vec4(rgb, startColor.a);
        endColor = vec4(rgb, endColor.a);
    }
    void play() { emitting = true; }
    void stop() { emitting = false; }
    /// Emits `count` particles at once (explosions).
    void emit(int count);
    void clear() { _particles.clear(); }
    bool isAlive() const { return emitting || !_particles.empty(); }
    int particleCount() const { return int(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    /// Size and colour of a particle at its age.
    float sizeOf(const Particle& p) const;
    vec4 colorOf(const Particle& p) const;
    /// Advances by `dt` seconds (called from update; tests may call it directly).
    void simulate(float dt);

    static const std::vector<ParticleSystem*>& all();

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    int budget() const;
    float random01();
    vec3 randomInSphere();

    ParticlePreset _preset;
    std::vector<Particle> _particles;
    float _emitCarry = 0;
    uint32_t _seed = 0x9e3779b9u;
};

} // namespace zd
