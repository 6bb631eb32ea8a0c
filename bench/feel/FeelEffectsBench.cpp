// A free-roam frame with the driving effects busy: the player's car slides in circles
// on the Desert's sand and on an asphalt pad, throwing dust, smoke and skid marks.
// Counters: renderer_cpu_ms and build_ms at 1280x720 on Medium quality, sim_ms headless
// (the whole frame with the effects), and the heap allocations per frame of the effects' own work.
#include "SessionRig.h"
#include "AllocationCounter.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/effects/CarEffects.h"
#include "platform/vehicle/effects/CarSounds.h"
#include "platform/vehicle/effects/SkidMarks.h"
#include "platform/core/Time.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace ZantorGames::bench {
namespace {

double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

/// Starts the session; range(0) 0: the Desert's sand, 1: an asphalt pad above it.
zd::CarController* slide(benchmark::State& state, zd::Engine& engine, SessionRig& rig) {
    const bool asphalt = state.range(0) == 1;
    state.SetLabel(asphalt ? "asphalt" : "sand");
    if (!rig.start(engine, "Desert") || !SessionRig::enterSession(engine)) return nullptr;
    zd::CarController* car = GameManager::Instance().vcx_CarController.get();
    if (!car) return nullptr;
    if (asphalt) {
        const zd::vec3 pad = car->transform().position() + zd::vec3(0, 40, 0);
        auto* o = zd::GameObject::create("Pad");
        o->transform().setPosition(pad - zd::vec3(0, 0.5f, 0));
        o->addComponent<zd::BoxCollider>()->size = {200, 1, 200};
        car->rigidbody()->setPose(pad + zd::vec3(0, 0.8f, 0), zd::kIdentity);
    }
    car->externalController = true;
    car->gasInput = 0.8f;
    car->steerInput = 0.8f;
    car->handbrakeInput = 1;
    engine.runFrames(240); // the trails and clouds fill up before the timing starts
    return car;
}

void BM_EffectsFrame(benchmark::State& state) {
    zd::log::setQuiet(true);
    zd::Engine engine;
    zd::GlRenderer* renderer = SessionRig::addPictureRenderer(engine, 1280, 720);
    if (!renderer) {
        state.SkipWithError("no OpenGL");
        return;
    }
    zd::QualitySettings::setLevel(2);
    SessionRig rig;
    if (!slide(state, engine, rig)) {
        state.SkipWithError("the session did not start");
        return;
    }
    double cpu = 0, build = 0;
    int particles = 0;
    for (auto _ : state) {
        engine.step();
        glFinish();
        cpu += renderer->stats().cpuMs;
        build += renderer->stats().buildMs;
        particles = std::max(particles, renderer->stats().particles);
    }
    state.counters["renderer_cpu_ms"] = cpu / double(state.iterations());
    state.counters["build_ms"] = build / double(state.iterations());
    state.counters["particles"] = particles;
}
BENCHMARK(BM_EffectsFrame)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EffectsSimulation(benchmark::State& state) {
    zd::log::setQuiet(true);
    zd::Engine engine;
    auto* renderer = engine.addSystem(std::make_unique<zd::NullRenderer>());
    zd::QualitySettings::setLevel(2);
    SessionRig rig;
    zd::CarController* car = slide(state, engine, rig);
    if (!car) {
        state.SkipWithError("the session did not start");
        return;
    }
    // The effects' own frame work is run by hand here, so its allocations can be told apart
    // from the rest of the frame's: effects, sounds and skid marks, and every particle system.
    auto* effects = car->gameObject().getComponent<zd::CarEffects>();
    auto* sounds = car->gameObject().getComponent<zd::CarSounds>();
    auto* skids = zd::GameObject::find("SkidMarks");
    zd::Component* marks = skids ? skids->getComponent<zd::SkidMarks>() : nullptr;
    if (!effects || !sounds) {
        state.SkipWithError("the car has no effects");
        return;
    }
    effects->setEnabled(false);
    sounds->setEnabled(false);
    if (marks) marks->setEnabled(false);
    uint64_t own = 0;
    double sim = 0;
    for (auto _ : state) {
        const double t0 = threadMs();
        engine.step();
        const uint64_t before = zd::bench::allocationCount();
        effects->update();
        effects->lateUpdate();
        sounds->update();
        if (marks) marks->lateUpdate();
        for (auto* p : zd::ParticleSystem::all()) p->simulate(zd::Time::deltaTime());
        own += zd::bench::allocationCount() - before;
        sim += threadMs() - t0 - renderer->stats().cpuMs;
    }
    state.counters["sim_ms"] = sim / double(state.iterations());
    state.counters["effects_allocs_per_frame"] = double(own) / double(state.iterations());
}
BENCHMARK(BM_EffectsSimulation)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ZantorGames::bench

BENCHMARK_MAIN();
