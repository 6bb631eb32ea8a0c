// A traffic run with its 60 pooled cars around the player, driving flat out down the
// highway (by day and by night): the simulation's CPU per frame, heap allocations per
// warmed-up frame, the slowest frame against the median while cars are recycled, and
// our renderer's CPU at 1280x720. Beside it, what making and destroying 60 traffic cars
// in one frame would cost, which the pool avoids.
#include "../core/AllocationCounter.h"
#include "../session/GlBench.h"
#include "../session/SessionRig.h"

#include "content/cars/CarTemplates.h"
#include "content/traffic/TrafficScene.h"
#include "content/traffic/TrafficVehicles.h"
#include "data/DataAssets.h"
#include "flow/FlowStartup.h"
#include "platform/audio/GameAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/Prefs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/traffic/Highway.h"
#include "platform/traffic/TrafficFlow.h"
#include "platform/traffic/TrafficGameplay.h"
#include "platform/traffic/TrafficPlayer.h"
#include "platform/vehicle/MobileButton.h"
#include "wiring/GameWiring.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace ZantorGames::bench {
namespace {

double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

const char* sceneOf(int64_t i) { return i == 0 ? "SunnyTraffic" : "NightTraffic"; }

/// The game wired as the executable wires it, in a memory profile, inside a traffic scene.
class TrafficRig {
public:
    /// Into the scene and `warmUp` seconds down the road at full throttle.
    bool enter(zd::Engine& engine, const char* scene, float warmUp) {
        if (!_game.start(engine, "Desert")) return false;
        registerTrafficScenes(engine);
        // Nothing ends the run: the benchmark measures driving, not the results screen.
        zd::trafficSettings().wreckImpulse = 1e12f;
        engine.scenes().loadScene(scene);
        if (!engine.runUntil([] { return zd::TrafficPlayer::current() && zd::TrafficPlayer::current()->playing; }, 20))
            return false;
        auto* pedal = SessionRig::gas();
        if (!pedal) return false;
        pedal->press();
        engine.runFrames(int(60 * warmUp));
        return zd::TrafficFlow::instance() && zd::TrafficFlow::instance()->recycled() > 0;
    }

private:
    SessionRig _game;
};

void BM_TrafficSimulation(benchmark::State& state) {
    zd::log::setQuiet(true);
    zd::Engine engine;
    auto* renderer = engine.addSystem(std::make_unique<zd::NullRenderer>());
    TrafficRig rig;
    state.SetLabel(sceneOf(state.range(0)));
    // Up to speed, and far enough that every car has been sent round once.
    if (!rig.enter(engine, sceneOf(state.range(0)), 25)) {
        state.SkipWithError("the traffic run did not start");
        return;
    }
    auto* flow = zd::TrafficFlow::instance();
    std::vector<double> frames, recycling;
    frames.reserve(100000);
    recycling.reserve(100000);
    const int recycledBefore = flow->recycled();
    const float zBefore = zd::TrafficPlayer::current()->transform().position().z;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t a0 = zd::bench::allocationCount();
        const int r0 = flow->recycled();
        const double t0 = threadMs();
        engine.step();
        const double ms = threadMs() - t0 - renderer->stats().cpuMs;
        allocations += zd::bench::allocationCount() - a0;
        if (frames.size() < frames.capacity()) frames.push_back(ms);
        if (flow->recycled() != r0 && recycling.size() < recycling.capacity()) recycling.push_back(ms);
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double n = double(state.iterations());
    state.counters["sim_ms"] = [&] {
        double sum = 0;
        for (double f : frames) sum += f;
        return sum / double(frames.size());
    }();
    state.counters["median_ms"] = median;
    state.counters["p99_over_median"] = sorted[sorted.size() * 99 / 100] / median;
    state.counters["max_over_median"] = sorted.back() / median;
    // The frames in which cars were sent round again, against the median of all.
    std::sort(recycling.begin(), recycling.end());
    if (!recycling.empty()) {
        state.counters["recycle_median_over_median"] = recycling[recycling.size() / 2] / median;
        state.counters["recycle_p99_over_median"] = recycling[recycling.size() * 99 / 100] / median;
        state.counters["recycle_max_over_median"] = recycling.back() / median;
        state.counters["recycle_frames"] = double(recycling.size());
    }
    state.counters["allocs_per_frame"] = double(allocations) / n;
    state.counters["cars"] = double(flow->cars().size());
    state.counters["recycled"] = double(flow->recycled() - recycledBefore);
    state.counters["metres"] = zd::TrafficPlayer::current()->transform().position().z - zBefore;
}
BENCHMARK(BM_TrafficSimulation)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->MinTime(5);

void BM_TrafficFrame(benchmark::State& state) {
    zd::log::setQuiet(true);
    zd::Engine engine;
    zd::GlRenderer* renderer = addGlRenderer(state, engine);
    if (!renderer) return;
    TrafficRig rig;
    state.SetLabel(sceneOf(state.range(0)));
    // Drawing is slow on a software driver: a shorter way in, with recycling under way.
    if (!rig.enter(engine, sceneOf(state.range(0)), 6)) {
        state.SkipWithError("the traffic run did not start");
        return;
    }
    double cpu = 0, build = 0;
    int calls = 0;
    for (auto _ : state) {
        engine.step();
        glFinish();
        const auto& stats = renderer->stats();
        cpu += stats.cpuMs;
        build += stats.buildMs;
        calls = std::max(calls, stats.drawCalls);
    }
    const double n = double(state.iterations());
    state.counters["renderer_cpu_ms"] = cpu / n;
    state.counters["build_ms"] = build / n;
    state.counters["draw_calls"] = calls;
}
BENCHMARK(BM_TrafficFrame)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The package on its own (road, 60 cars, the player handler on a stand-in car moved
// down the shoulder): its CPU and what it allocates per frame once warmed up.
struct StandIn : zd::Component {
    void fixedUpdate() override {
        zd::vec3 p = transform().position();
        p.z += 35 * zd::Time::deltaTime();
        transform().setPosition(p);
    }
};

void BM_TrafficPackageAlone(benchmark::State& state) {
    zd::log::setQuiet(true);
    zd::Engine engine;
    zd::PhysicsWorld::install(engine);
    auto* player = zd::GameObject::create("Player");
    // On the hard shoulder: a stand-in that cannot be hit would drive through the cars of its lane.
    player->transform().setPosition({zd::HighwayLayout{zd::trafficSettings()}.edgeX() - 1.5f, 0.8f, 0});
    player->addComponent<zd::BoxCollider>()->size = {1.9f, 1.4f, 4.5f};
    player->addComponent<zd::Rigidbody>()->setKinematic(true);
    player->addComponent<StandIn>();
    player->addComponent<zd::TrafficPlayer>()->playing = true;
    auto* road = zd::GameObject::create("Highway")->addComponent<zd::Highway>();
    road->follow = player;
    auto* flow = zd::GameObject::create("Traffic")->addComponent<zd::TrafficFlow>();
    flow->player = player;
    flow->kinds = trafficVehicleKinds();
    engine.runFrames(60 * 20);
    uint64_t allocations = 0;
    double ms = 0;
    int allocatingFrames = 0;
    const int recycledBefore = flow->recycled();
    for (auto _ : state) {
        const uint64_t a0 = zd::bench::allocationCount();
        const double t0 = threadMs();
        engine.step();
        ms += threadMs() - t0;
        const uint64_t made = zd::bench::allocationCount() - a0;
        allocations += made;
        allocatingFrames += made > 0;
    }
    state.counters["allocating_frames"] = allocatingFrames;
    const double n = double(state.iterations());
    state.counters["package_ms"] = ms / n;
    state.counters["allocs_per_frame"] = double(allocations) / n;
    state.counters["recycled"] = double(flow->recycled() - recycledBefore);
}
BENCHMARK(BM_TrafficPackageAlone)->Unit(benchmark::kMillisecond)->MinTime(3);

// What the pool saves: 60 traffic cars made and destroyed within one frame.
void BM_TrafficCarsMadeAndDestroyed(benchmark::State& state) {
    zd::log::setQuiet(true);
    zd::Engine engine;
    zd::PhysicsWorld::install(engine);
    const auto kind = zd::TrafficVehicleKind::plain("Car", {1.9f, 1.5f, 4.5f}, 80, 110);
    auto blink = zd::meshes::box({0.2f, 0.2f, 0.1f});
    auto look = zd::Material::make(zd::vec4(1));
    auto* holder = zd::GameObject::create("Holder");
    for (auto _ : state) {
        std::vector<zd::GameObject*> made;
        for (int i = 0; i < 60; ++i)
            made.push_back(&zd::TrafficCar::create(kind, holder, blink, look, look, look)->gameObject());
        engine.step();
        for (auto* o : made) zd::GameObject::destroy(o);
        engine.step();
    }
}
BENCHMARK(BM_TrafficCarsMadeAndDestroyed)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ZantorGames::bench

BENCHMARK_MAIN();
