// Cost of the work our platform layer adds per frame or per device buffer: mixing
// voices on the audio thread, advancing sources and tweens, and the input frame.
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace zd {
namespace {

// One device buffer (1024 frames, about 21 ms) with N looping voices at odd pitches.
void BM_MixBuffer(benchmark::State& state) {
    VoiceMixer mixer(AudioSystem::kOutputRate);
    auto clip = synth::engineLoop();
    std::vector<VoiceFrame> voices;
    for (int i = 0; i < state.range(0); ++i) {
        VoiceFrame v;
        v.id = static_cast<uint64_t>(i + 1);
        v.clip = clip;
        v.position = i * 100.0;
        v.step = (0.8 + 0.05 * i) * clip->frequency() / AudioSystem::kOutputRate;
        v.gainLeft = v.gainRight = 0.1f;
        v.loop = true;
        voices.push_back(v);
    }
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.submit(voices);
        mixer.mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 1024);
}
BENCHMARK(BM_MixBuffer)->Arg(4)->Arg(16)->Arg(64);

// A frame of a busy scene: N sources with spatial sound, N tweens, input with a finger down.
void BM_PlatformFrame(benchmark::State& state) {
    log::setQuiet(true);
    Engine engine;
    Input::system();
    auto clip = synth::siren();
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = GameObject::create("Car");
        o->transform().setPosition(vec3(i, 0, i));
        auto* s = o->addComponent<AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->spatialBlend = 1;
        s->play();
        tween::moveAxis(o->transform(), 1, 10, 1000);
    }
    Input::injectTouch(0, TouchPhase::Began, {10, 10});
    engine.step();
    for (auto _ : state) {
        Input::injectTouch(0, TouchPhase::Moved, {10, 10 + static_cast<float>(state.iterations() % 100)});
        engine.step();
        benchmark::DoNotOptimize(AudioSystem::get().voices());
    }
}
BENCHMARK(BM_PlatformFrame)->Arg(10)->Arg(100);

} // namespace
} // namespace zd

BENCHMARK_MAIN();
