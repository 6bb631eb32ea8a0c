// Frame cost of the renderer: the sample scene at 1280x720 per quality level,
// and a scene of 2,000 props (instancing keeps the draw calls low). Counters:
// fps (whole frames, GPU included), draw_calls per frame, renderer_cpu_ms per
// frame (renderer thread CPU: culling, batching and issuing GL calls, the software
// driver's share on this thread included) and build_ms (culling and batching alone).
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/sample/UiSampleScene.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace zd {
namespace {

void buildProps(int count) {
    GameObject* c = GameObject::create("Main Camera");
    c->setTag("MainCamera");
    c->addComponent<Camera>();
    c->transform().setPosition(vec3(0, 25, -40));
    c->transform().lookAt(vec3(0, 0, 60));
    GameObject* sun = GameObject::create("Sun");
    sun->transform().setEulerAngles(vec3(45, 30, 0));
    auto* l = sun->addComponent<Light>();
    l->type = LightType::Directional;
    l->shadows = true;
    GameObject* ground = GameObject::create("Ground");
    ground->addComponent<MeshRenderer>(meshes::plane({400, 400}), Material::make(vec4(0.4f, 0.6f, 0.3f, 1)));
    MeshPtr shapes[5] = {meshes::box(vec3(1)), meshes::sphere(0.5f, 16, 10), meshes::cylinder(0.3f, 1.5f, 12),
                         meshes::roundedBox(vec3(1, 0.6f, 2), 0.15f, 2), meshes::capsule(0.3f, 1.2f, 10, 6)};
    MaterialPtr mats[6];
    for (int i = 0; i < 6; ++i) mats[i] = Material::make(vec4(0.2f + 0.13f * i, 0.5f, 0.8f - 0.1f * i, 1), 0.1f * i, 0.5f);
    for (int i = 0; i < count; ++i) {
        GameObject* o = GameObject::create("prop");
        o->transform().setPosition(vec3(float(i % 50) * 3 - 75, 0.5f, float(i / 50) * 3));
        o->transform().setEulerAngles(vec3(0, float(i * 37 % 360), 0));
        o->addComponent<MeshRenderer>(shapes[i % 5], mats[i % 6]);
    }
}

template <typename Build> void runFrames(benchmark::State& state, Build build, int quality) {
    log::setQuiet(true);
    Engine engine;
    auto r = GlRenderer::create({.width = 1280, .height = 720, .hidden = true, .vsync = false});
    if (!r) {
        state.SkipWithError(("no OpenGL: " + r.error()).c_str());
        return;
    }
    GlRenderer* renderer = engine.addSystem(std::move(*r));
    QualitySettings::setLevel(quality);
    build();
    engine.runFrames(5); // uploads and particle warm-up
    double cpu = 0, buildMs = 0;
    int calls = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.step();
        glFinish(); // count the whole frame, not just its submission
        cpu += renderer->stats().cpuMs;
        buildMs += renderer->stats().buildMs;
        calls = renderer->stats().drawCalls;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double n = double(state.iterations());
    state.counters["fps"] = n / secs;
    state.counters["draw_calls"] = calls;
    state.counters["renderer_cpu_ms"] = cpu / n;
    state.counters["build_ms"] = buildMs / n;
    state.counters["objects"] = renderer->stats().visibleObjects;
}

void BM_SampleScene(benchmark::State& state) {
    runFrames(state, [] { buildUiSampleScene(); }, int(state.range(0)));
}
BENCHMARK(BM_SampleScene)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TwoThousandProps(benchmark::State& state) {
    runFrames(state, [] { buildProps(2000); }, int(state.range(0)));
}
BENCHMARK(BM_TwoThousandProps)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frame preparation alone (what a headless run pays): culling and batching 2,000 props.
void BM_TwoThousandPropsHeadless(benchmark::State& state) {
    log::setQuiet(true);
    Engine engine;
    NullRenderer* renderer = engine.addSystem(std::make_unique<NullRenderer>());
    QualitySettings::setLevel(2);
    buildProps(2000);
    double cpu = 0;
    for (auto _ : state) {
        renderer->render();
        cpu += renderer->stats().cpuMs;
    }
    state.counters["renderer_cpu_ms"] = cpu / double(state.iterations());
    state.counters["planned_draw_calls"] = renderer->stats().drawCalls;
}
BENCHMARK(BM_TwoThousandPropsHeadless)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zd

BENCHMARK_MAIN();
