// Heap allocations of one steady free-roam frame in the desert, headless: the player's car
// driving off the start marker, and the same with computer-driven cars from the templates
// around it. Bullet's own allocator is counted too, so a growing contact pool shows.
#include "AllocationCounter.h"
#include "SessionRig.h"
#include "platform/core/Log.h"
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
    engine.addSystem(std::make_unique<zd::NullRenderer>());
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
    state.counters["ai_cars"] = wanted;
}
BENCHMARK(BM_SessionAllocations)->Arg(0)->Arg(25)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
} // namespace ZantorGames::bench
