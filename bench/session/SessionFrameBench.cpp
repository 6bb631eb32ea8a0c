// One free-roam frame of the whole session in each open world: the Game scene with
// the player's car from its template driving off the start marker, the car camera
// and the display. Counters as the worlds' own frame benchmark: renderer_cpu_ms,
// build_ms and draw_calls at 1280x720 on Medium quality, sim_ms headless.
#include "FrameRenderer.h"
#include "SessionRig.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace ZantorGames::bench {
namespace {

constexpr const char* kWorlds[] = {"Desert", "Ruins", "WinterLand", "Military", "RailwayStation", "Mountains"};

double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

bool drive(benchmark::State& state, zd::Engine& engine, SessionRig& rig) {
    const char* world = kWorlds[state.range(0)];
    state.SetLabel(world);
    if (!rig.start(engine, world) || !SessionRig::enterSession(engine) || !SessionRig::gas()) {
        state.SkipWithError("the session did not start");
        return false;
    }
    SessionRig::gas()->press();
    engine.runFrames(30);
    return true;
}

void BM_SessionFrame(benchmark::State& state) {
    zd::log::setQuiet(true);
    zd::Engine engine;
    zd::GlRenderer* renderer = addFrameRenderer(engine, state);
    if (!renderer) return;
    SessionRig rig;
    if (!drive(state, engine, rig)) return;
    struct Totals {
        double cpu = 0, build = 0;
        int calls = 0;
    } sum;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.step();
        glFinish(); // the software driver's work lands in this frame's renderer time
        const auto& stats = renderer->stats();
        sum = {sum.cpu + stats.cpuMs, sum.build + stats.buildMs, std::max(sum.calls, stats.drawCalls)};
    }
    const double n = double(state.iterations());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - began;
    state.counters["fps"] = n / elapsed.count();
    state.counters["renderer_cpu_ms"] = sum.cpu / n;
    state.counters["build_ms"] = sum.build / n;
    state.counters["draw_calls"] = sum.calls;
}
BENCHMARK(BM_SessionFrame)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SessionSimulation(benchmark::State& state) {
    zd::log::setQuiet(true);
    zd::Engine engine;
    auto* renderer = engine.addSystem(std::make_unique<zd::NullRenderer>());
    zd::QualitySettings::setLevel(2);
    SessionRig rig;
    if (!drive(state, engine, rig)) return;
    double sim = 0;
    for (auto _ : state) {
        const double t0 = threadMs();
        engine.step();
        sim += threadMs() - t0 - renderer->stats().cpuMs;
    }
    state.counters["sim_ms"] = sim / double(state.iterations());
}
BENCHMARK(BM_SessionSimulation)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ZantorGames::bench

BENCHMARK_MAIN();
