// One free-roam frame in each world: a car driving away from the start marker with
// the camera behind it. Counters: renderer_cpu_ms (renderer thread, the software GL
// driver's share on it included), build_ms (our culling and batching alone) and draw_calls at 1280x720 on Medium quality, and
// sim_ms (everything else in the frame: physics, the car, components) measured headless.
#include "content/worlds/WorldScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace zd {
namespace {

// CPU time of the calling thread alone: sleeping, waiting and work done on other threads don't
// count. Only differences between two calls on the same thread mean anything.
double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

/// The world loaded, a car on its start marker with the throttle half open, a camera following.
struct Session {
    GameObject* car = nullptr;
    GameObject* camera = nullptr;

    // The engine needs its physics and renderer installed before this runs, because the
    // constructor already steps it once.
    explicit Session(Engine& engine, int world) {
        ZantorGames::registerWorldScenes(engine.scenes());
        engine.scenes().loadScene(ZantorGames::kWorldSceneNames[size_t(world)]);
        engine.step();
        GameObject* start = GameObject::findWithTag("StartPosition");
        if (!start) start = GameObject::findWithTag("ArenaStartPosition");
        // The car starts 0.8 above the marker. A world with neither tag gets it at (0, 5, 0),
        // unrotated.
        const vec3 at = start ? start->transform().position() + vec3(0, 0.8f, 0) : vec3(0, 5, 0);
        car = CarBuilder::build({}, at, start ? start->transform().rotation() : kIdentity);
        auto* controller = CarBuilder::controllerOf(car);
        controller->externalController = true;
        controller->gasInput = 0.5f;
        camera = GameObject::create("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<Camera>();
        follow();
    }
    // Puts the camera 7 behind the car and 2.6 up, looking at a point 6 ahead of it. The loops
    // call this before each step, so the camera is placed from where the car stood after the
    // previous one.
    void follow() {
        const Transform& t = car->transform();
        camera->transform().setPosition(t.position() - t.forward() * 7.0f + vec3(0, 2.6f, 0));
        camera->transform().lookAt(t.position() + t.forward() * 6.0f);
    }
};

void BM_WorldFrame(benchmark::State& state) {
    log::setQuiet(true);
    Engine engine;
    PhysicsWorld::install(engine);
    auto r = GlRenderer::create({.width = 1280, .height = 720, .hidden = true, .vsync = false});
    if (!r) {
        state.SkipWithError(("no OpenGL: " + r.error()).c_str());
        return;
    }
    // The engine owns the renderer from here on; the raw pointer is kept to read its stats.
    GlRenderer* renderer = engine.addSystem(std::move(*r));
    QualitySettings::setLevel(2);
    Session session(engine, int(state.range(0)));
    engine.runFrames(10); // uploads
    double cpu = 0, build = 0;
    int calls = 0;
    // Taken after loading and the first frames, so fps covers the measured loop only: 120
    // iterations in 2 seconds give 60.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        session.follow();
        engine.step();
        // Waits until GL has carried out the frame's commands, so their cost falls in this
        // iteration and doesn't pile up in the driver for a later one.
        glFinish();
        cpu += renderer->stats().cpuMs;
        build += renderer->stats().buildMs;
        // The highest count of any frame, where the two times are averaged. The objects counter
        // below is that of the last frame alone.
        calls = std::max(calls, renderer->stats().drawCalls);
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double n = double(state.iterations());
    state.counters["fps"] = n / secs;
    state.counters["renderer_cpu_ms"] = cpu / n;
    state.counters["build_ms"] = build / n;
    state.counters["draw_calls"] = calls;
    state.counters["objects"] = renderer->stats().visibleObjects;
    state.SetLabel(std::string(ZantorGames::kWorldSceneNames[size_t(state.range(0))]));
}
// Both ends are included, so this runs worlds 0 to 6, and each number must be a valid index into
// kWorldSceneNames. UseRealTime makes the library go by wall time, not by this thread's CPU time.
BENCHMARK(BM_WorldFrame)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WorldSimulation(benchmark::State& state) {
    log::setQuiet(true);
    Engine engine;
    PhysicsWorld::install(engine);
    auto* renderer = engine.addSystem(std::make_unique<NullRenderer>());
    QualitySettings::setLevel(2);
    Session session(engine, int(state.range(0)));
    engine.runFrames(10);
    double sim = 0;
    for (auto _ : state) {
        session.follow();
        // Read after follow(), so placing the camera is not part of sim_ms.
        const double t0 = threadMs();
        engine.step();
        // The renderer's own share is taken off the step: 3 ms with 0.5 ms of it in the renderer
        // adds 2.5.
        sim += threadMs() - t0 - renderer->stats().cpuMs;
    }
    state.counters["sim_ms"] = sim / double(state.iterations());
    state.SetLabel(std::string(ZantorGames::kWorldSceneNames[size_t(state.range(0))]));
}
BENCHMARK(BM_WorldSimulation)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zd

BENCHMARK_MAIN();
