// Heap allocations of one steady free-roam frame in the desert: the player's car
// driving off the start marker, and the same with computer-driven cars from the templates
// around it. Bullet's own allocator is counted too, so a growing contact pool shows.
#include "AllocationCounter.h"
#include "SessionRig.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace ZantorGames::bench {
namespace {

uint64_t gBulletAllocations = 0;

void* bulletAlloc(size_t size) {
    zd::bench::noteAllocation();
    ++gBulletAllocations;
    return std::malloc(size);
}
void bulletFree(void* p) { std::free(p); }

void BM_SessionAllocations(benchmark::State& state) {
    if (!zd::bench::allocationCounterInstalled()) {
        state.SkipWithError("allocation counter not installed");
        return;
    }
    btAlignedAllocSetCustom(bulletAlloc, bulletFree);
    zd::log::setQuiet(true);
    zd::Engine engine;
    if (state.range(1)) {
        auto r = zd::GlRenderer::create({.width = 1280, .height = 720, .hidden = true, .vsync = false});
        if (!r) {
            state.SkipWithError(("no OpenGL: " + r.error()).c_str());
            return;
        }
        engine.addSystem(std::move(*r));
    } else {
        engine.addSystem(std::make_unique<zd::NullRenderer>());
    }
    zd::QualitySettings::setLevel(2);
    SessionRig rig;
    const int wanted = int(state.range(0));
    if (!rig.start(engine, "Desert") || !SessionRig::enterSession(engine) || !SessionRig::gas() ||
        SessionRig::addAiCars(wanted) != wanted) {
        state.SkipWithError("the session did not start");
        return;
    }
    SessionRig::gas()->press();
    engine.runFrames(600); // cars on their springs, pools and lists at their working size
    auto* physics = zd::PhysicsWorld::find();
    const int64_t stepsBefore = physics->stepCount();
    const uint64_t before = zd::bench::allocationCount(), bulletBefore = gBulletAllocations;
    for (auto _ : state) engine.step();
    const double allocations = double(zd::bench::allocationCount() - before);
    const double bullet = double(gBulletAllocations - bulletBefore);
    const double frames = double(state.iterations());
    const double steps = double(physics->stepCount() - stepsBefore);
    state.counters["allocs_per_frame"] = allocations / frames;
    state.counters["allocs_per_step"] = allocations / steps;
    // Of those, what Bullet makes for itself (pairs of compound shapes that start touching).
    state.counters["bullet_allocs_per_frame"] = bullet / frames;
}
// Arguments: computer-driven cars; 1 to draw with OpenGL (what the driver takes with plain
// malloc is not counted).
BENCHMARK(BM_SessionAllocations)
    ->ArgsProduct({{0, 25}, {0, 1}})
    ->ArgNames({"ai_cars", "gl"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

} // namespace
} // namespace ZantorGames::bench
