// One engine frame of a busy scene: 1,000 active objects with three updating
// components each, one of them running a routine that waits a frame at a time.
#include "AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace zd::bench {
namespace {

// Light per-frame work, so the figure is the engine's own cost rather than the maths of a script.
class Spin : public Component {
public:
    void update() override {
        _angle += 90.0f * Time::deltaTime();
        if (_angle >= 360.0f) _angle -= 360.0f;
    }

private:
    float _angle = 0;
};

class Drift : public Component {
public:
    void update() override { transform().setLocalPosition(transform().localPosition() + vec3(0, 0, Time::deltaTime())); }
};

class Ticker : public Component {
public:
    void start() override { startRoutine(tick()); }
    void update() override { _elapsed += Time::deltaTime(); }
    int ticks = 0;

private:
    Routine tick() {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    }
    float _elapsed = 0;
};

void populate(int objects) {
    for (int i = 0; i < objects; ++i) {
        GameObject* o = GameObject::create("obj");
        o->addComponent<Spin>();
        o->addComponent<Drift>();
        o->addComponent<Ticker>();
    }
}

/// Steps the engine once per iteration (plus `perFrame`), reporting heap allocations per frame.
template <typename F> void measureFrames(benchmark::State& state, Engine& engine, F&& perFrame) {
    engine.runFrames(120); // starts, routine frames, first vector growth: all behind us
    for (int i = 0; i < 2; ++i) perFrame();
    const uint64_t before = allocationCount();
    for (auto _ : state) {
        perFrame();
        engine.step();
    }
    const uint64_t allocations = allocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["routines"] = static_cast<double>(engine.routines().activeCount());
}

void BM_EngineFrame(benchmark::State& state) {
    if (!allocationCounterInstalled()) {
        state.SkipWithError("allocation counter not installed");
        return;
    }
    log::setQuiet(true);
    Engine engine;
    populate(static_cast<int>(state.range(0)));
    measureFrames(state, engine, [] {});
    log::setQuiet(false);
}

BENCHMARK(BM_EngineFrame)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

/// The same frame while a pool of 100 more objects (no routines) is switched off and on each frame.
void BM_EngineFrameWithPoolToggles(benchmark::State& state) {
    log::setQuiet(true);
    Engine engine;
    populate(static_cast<int>(state.range(0)));
    std::vector<GameObject*> pool;
    for (int i = 0; i < 100; ++i) {
        GameObject* o = GameObject::create("pooled");
        o->addComponent<Spin>();
        o->addComponent<Drift>();
        GameObject::create("part", o)->addComponent<Spin>();
        pool.push_back(o);
    }
    measureFrames(state, engine, [&] {
        for (auto* o : pool) o->setActive(!o->activeSelf());
    });
    log::setQuiet(false);
}


BENCHMARK(BM_EngineFrameWithPoolToggles)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace zd::bench

BENCHMARK_MAIN();
