// What the frame benchmarks share: a quiet log and a hidden 1280x720 OpenGL renderer on
// Medium quality; the benchmark is skipped where there is no OpenGL.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"

#include <benchmark/benchmark.h>

namespace ZantorGames::bench {

inline zd::GlRenderer* addGlRenderer(benchmark::State& state, zd::Engine& engine) {
    zd::log::setQuiet(true);
    auto r = zd::GlRenderer::create({.width = 1280, .height = 720, .hidden = true, .vsync = false});
    if (!r) {
        state.SkipWithError(("no OpenGL: " + r.error()).c_str());
        return nullptr;
    }
    zd::QualitySettings::setLevel(2);
    return engine.addSystem(std::move(*r));
}

} // namespace ZantorGames::bench
