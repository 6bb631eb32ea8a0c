// A Hard pursuit at its top level in each pursuit world: 22 police hunting the player's
// car, which drives on with health that never runs out. Counters:
//   sim_ms            simulation of one frame, headless (thread CPU time)
//   allocs_per_frame  heap allocations of a steady frame
//   max_over_median   the worst frame against the median, the police sets' spawning included
//   spawn_over_median the worst frame of the climb (each level's new police) against the median
//   whole_over_median as max_over_median, with the renderer's frame build counted in every frame
//   climb_allocs      heap allocations of one level's climb (the new police included)
// The police pack shows what the cars alone cost, with and without their levels of detail.
//   renderer_cpu_ms, build_ms, draw_calls, objects   our renderer's work at 1280x720 on Medium
//                     (build_ms is our code alone; renderer_cpu_ms adds issuing the GL calls)
// Arguments: the world; the cars' levels of detail off (0) or on (1); level 0 (4 police) or the top level (22).
#include "../core/AllocationCounter.h"
#include "../session/SessionRig.h"

#include "data/PursuitLevelData.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "../session/GlBench.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "content/cars/CarLod.h"
#include "pursuit/PolicePursuitManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace ZantorGames::bench {
namespace {

constexpr Enums::GameWorlds kWorlds[] = {Enums::GameWorlds::Desert, Enums::GameWorlds::Ruins, Enums::GameWorlds::Mountains};

double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void keepAlive() {
    auto& run = PolicePursuitManager::Instance();
    run.carHealth = 1e9f;
    run.timerTime = 1e9f;
}

void setLods(bool on) {
    for (auto* lod : zd::Engine::current().findObjectsOfType<zd::content::CarLod>()) {
        lod->middleDistance = on ? zd::content::CarLod::defaultMiddleDistance : 1e9f;
        lod->farDistance = on ? zd::content::CarLod::defaultFarDistance : 1e9f;
        if (!on) lod->setLevel(zd::content::CarLod::Level::Near);
    }
}

/// One frame's times: the simulation alone and the whole step.
struct FrameMs {
    double sim = 0, whole = 0;
};

FrameMs timedStep(zd::Engine& engine, const zd::Renderer* renderer) {
    const double t0 = threadMs();
    engine.step();
    const double whole = threadMs() - t0;
    return {renderer ? whole - renderer->stats().cpuMs : whole, whole};
}

/// Into a Hard chase and up to its top level; the frame times of the climb, spawning included.
bool climb(benchmark::State& state, zd::Engine& engine, SessionRig& rig, std::vector<FrameMs>& climbMs,
           const zd::Renderer* renderer = nullptr, uint64_t* climbAllocs = nullptr) {
    const Enums::GameWorlds world = kWorlds[state.range(0)];
    state.SetLabel(std::string(nameOf(world)) + (state.range(1) ? " lod" : " full") + (state.range(2) ? " 22 police" : " 4 police"));
    if (!rig.start(engine, std::string(nameOf(world)))) {
        state.SkipWithError("no game content");
        return false;
    }
    // Hard plays in the world under test.
    if (auto* table = PursuitLevelData::instance(); table && table->worlds.size() > 2) table->worlds[2] = world;
    auto& gm = GameManager::Instance();
    gm.gameType = Enums::GameType::Pursuit;
    gm.pursuitType = Enums::PursuitType::Hard;
    if (!SessionRig::enterSession(engine) ||
        !engine.runUntil([] { return GameManager::Instance().pursuitLevelTimer; }, 30) || !SessionRig::gas()) {
        state.SkipWithError("the pursuit did not start");
        return false;
    }
    SessionRig::gas()->press();
    keepAlive();
    const int top = state.range(2) ? PursuitLevelData::MaxLevel() : 0;
    const uint64_t allocsBefore = zd::bench::allocationCount();
    for (int level = 0; level < top; ++level) {
        PolicePursuitManager::Instance().passedLevel();
        keepAlive();
        for (int f = 0; f < 60; ++f) climbMs.push_back(timedStep(engine, renderer));
    }
    if (climbAllocs && top > 0) *climbAllocs = (zd::bench::allocationCount() - allocsBefore) / uint64_t(top);
    const size_t police = zd::Engine::current().findAllWithTag("Police").size();
    if (police != size_t(PolicePursuitManager::policeCarsAt(Enums::PursuitType::Hard, top))) {
        state.SkipWithError(("unexpected police count " + std::to_string(police)).c_str());
        return false;
    }
    setLods(state.range(1) != 0);
    engine.runFrames(120);
    return true;
}

/// Steps the frames of the benchmark and reports our renderer's averages over them.
void measureFrames(benchmark::State& state, zd::Engine& engine, zd::GlRenderer& renderer) {
    double cpu = 0, build = 0, objects = 0;
    int calls = 0;
    for (auto _ : state) {
        engine.step();
        glFinish(); // the software driver's work lands in this frame's renderer time
        const auto& stats = renderer.stats();
        cpu += stats.cpuMs;
        build += stats.buildMs;
        objects += double(stats.visibleObjects);
        calls = std::max(calls, stats.drawCalls);
    }
    const double n = double(state.iterations());
    state.counters["renderer_cpu_ms"] = cpu / n;
    state.counters["build_ms"] = build / n;
    state.counters["objects"] = objects / n;
    state.counters["draw_calls"] = calls;
}

void BM_PursuitSimulation(benchmark::State& state) {
    zd::log::setQuiet(true);
    zd::Engine engine;
    auto* renderer = engine.addSystem(std::make_unique<zd::NullRenderer>());
    zd::QualitySettings::setLevel(2);
    SessionRig rig;
    std::vector<FrameMs> climbMs, frames;
    climbMs.reserve(1024);
    frames.reserve(1 << 16);
    uint64_t climbAllocs = 0;
    if (!climb(state, engine, rig, climbMs, renderer, &climbAllocs)) return;
    double sim = 0;
    const uint64_t before = zd::bench::allocationCount();
    for (auto _ : state) {
        frames.push_back(timedStep(engine, renderer));
        sim += frames.back().sim;
    }
    const uint64_t allocations = zd::bench::allocationCount() - before;
    const double n = double(state.iterations());
    // Climb and steady frames are measured alike, so their ratio is the frame's own.
    auto median = [&](double FrameMs::*part) {
        std::vector<double> sorted;
        sorted.reserve(frames.size());
        for (const FrameMs& f : frames) sorted.push_back(f.*part);
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    };
    auto worst = [](const std::vector<FrameMs>& of, double FrameMs::*part) {
        double w = 0;
        for (const FrameMs& f : of) w = std::max(w, f.*part);
        return w;
    };
    const double simMedian = median(&FrameMs::sim), wholeMedian = median(&FrameMs::whole);
    state.counters["sim_ms"] = sim / n;
    state.counters["median_ms"] = simMedian;
    state.counters["max_over_median"] = std::max(worst(frames, &FrameMs::sim), worst(climbMs, &FrameMs::sim)) / simMedian;
    state.counters["spawn_over_median"] = worst(climbMs, &FrameMs::sim) / simMedian;
    state.counters["whole_over_median"] =
        std::max(worst(frames, &FrameMs::whole), worst(climbMs, &FrameMs::whole)) / wholeMedian;
    state.counters["allocs_per_frame"] = double(allocations) / n;
    state.counters["climb_allocs"] = double(climbAllocs);
}
BENCHMARK(BM_PursuitSimulation)->ArgsProduct({{0, 1, 2}, {1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_PursuitFrame(benchmark::State& state) {
    zd::Engine engine;
    zd::GlRenderer* renderer = addGlRenderer(state, engine);
    if (!renderer) return;
    SessionRig rig;
    std::vector<FrameMs> climbMs;
    if (!climb(state, engine, rig, climbMs)) return;
    measureFrames(state, engine, *renderer);
}
BENCHMARK(BM_PursuitFrame)->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(120)->UseRealTime();

/// A pack of police cars in front of a camera, from 20 m out, on an empty ground: what the
/// cars alone cost our renderer, with their levels of detail off (0) or on (1).
void BM_PolicePack(benchmark::State& state) {
    zd::Engine engine;
    zd::GlRenderer* renderer = addGlRenderer(state, engine);
    if (!renderer) return;
    SessionRig rig;
    if (!rig.start(engine, "Desert")) {
        state.SkipWithError("no game content");
        return;
    }
    const int count = int(state.range(0));
    state.SetLabel(std::to_string(count) + (state.range(1) ? " police, lod" : " police, full"));
    auto* cam = zd::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<zd::Camera>()->fieldOfView = 60;
    cam->transform().setPosition({0, 3, 0});
    cam->transform().lookAt({0, 0, 60});
    auto* sun = zd::GameObject::create("Sun")->addComponent<zd::Light>();
    sun->type = zd::LightType::Directional;
    sun->transform().setEulerAngles({50, 30, 0});
    for (int i = 0; i < count; ++i) {
        // Rows of four, 12 m apart, spreading out with distance like a pack behind the player.
        const float z = 20.0f + 12.0f * float(i / 4), x = (float(i % 4) - 1.5f) * (4.0f + 0.15f * z);
        auto* police = engine.resources().instantiate("Vehicles/Police", {x, 0.6f, z}, glm::angleAxis(3.14159f, zd::vec3(0, 1, 0)));
        if (auto* body = police ? police->getComponent<zd::Rigidbody>() : nullptr) body->setKinematic(true);
    }
    engine.runFrames(30);
    setLods(state.range(1) != 0);
    engine.runFrames(5);
    measureFrames(state, engine, *renderer);
}
BENCHMARK(BM_PolicePack)->ArgsProduct({{1, 3, 22}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(60)->UseRealTime();

} // namespace
} // namespace ZantorGames::bench

BENCHMARK_MAIN();
