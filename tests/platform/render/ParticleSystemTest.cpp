// Particles: emission rate, lifetime, bursts, stopping, and the quality budget.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

// Each test makes an emitter from a preset, overrides the fields it depends on, and advances time
// either by calling simulate directly or by running engine frames. The quality level is static and
// outlives a test, so SetUp puts it back to 3 before each one.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { QualitySettings::setLevel(3); }
    ParticleSystem* make(ParticlePreset p) { return GameObject::create("fx")->addComponent<ParticleSystem>(p); }
    Engine engine;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieOfAge) {
    ParticleSystem* ps = make(ParticlePreset::Smoke);
    ps->rateOverTime = 10;
    ps->lifetime = 100;
    // Ten steps of 0.1 s at 10 per second give 10 particles, and a lifetime of 100 keeps them all.
    for (int i = 0; i < 10; ++i) ps->simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->stop();
    ps->lifetime = 0.01f;
    // Lifetime is fixed at birth: these five are gone after 0.02 s, while the ten older ones keep
    // their 100.
    ps->emit(5); // new ones die fast
    ps->simulate(0.02f);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isAlive());
}

TEST_F(ParticleSystemTest, SmokeRisesAndFadesInItsColour) {
    ParticleSystem* ps = make(ParticlePreset::Smoke);
    ps->startColor.a = 0.8f;
    ps->setColor(vec3(0.1f, 0.2f, 0.9f));
    EXPECT_EQ(ps->endColor, vec4(0.1f, 0.2f, 0.9f, 0)); // fades out in the same colour
    ps->emit(20);
    const Particle first = ps->particles()[0];
    EXPECT_EQ(ps->colorOf(first), ps->startColor);
    ps->simulate(1.0f);
    float meanY = 0;
    for (const Particle& p : ps->particles()) meanY += p.position.y;
    EXPECT_GT(meanY / float(ps->particleCount()), 0.5f);
    EXPECT_LT(ps->colorOf(ps->particles()[0]).a, 0.8f);
    EXPECT_GT(ps->sizeOf(ps->particles()[0]), ps->startSize);
}

TEST_F(ParticleSystemTest, ExplosionIsABurstCappedByQuality) {
    ParticleSystem* ps = make(ParticlePreset::Explosion);
    EXPECT_FALSE(ps->emitting);
    ps->emit(1000);
    EXPECT_EQ(ps->particleCount(), ps->maxParticles);
    // Empties the system first, so the second count holds only what level 1 lets through.
    ps->clear();
    QualitySettings::setLevel(1);
    ps->emit(1000);
    EXPECT_LT(ps->particleCount(), ps->maxParticles / 2);
}

TEST_F(ParticleSystemTest, DisablingTheObjectClearsItsParticles) {
    ParticleSystem* ps = make(ParticlePreset::Fire);
    engine.runFrames(30);
    EXPECT_GT(ps->particleCount(), 0);
    // No frame runs after this, so the particles must go within the call itself, and the system
    // must also leave the shared list.
    ps->gameObject().setActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ParticleSystem::all().empty());
}

} // namespace
} // namespace zd
