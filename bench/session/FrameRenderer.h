// The renderer the frame benchmarks draw with, made the same way for each.
#pragma once

#include "platform/core/Engine.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"

#include <benchmark/benchmark.h>

namespace ZantorGames::bench {

/// A hidden 1280x720 GL renderer on Medium quality in `engine`; null, with the benchmark
/// skipped, when there is no OpenGL.
inline zd::GlRenderer* addFrameRenderer(zd::Engine& engine, benchmark::State& state) {
    auto r = zd::GlRenderer::create({.width = 1280, .height = 720, .hidden = true, .vsync = false});
    if (!r) {
        state.SkipWithError(("no OpenGL: " + r.error()).c_str());
        return nullptr;
    }
    zd::GlRenderer* renderer = engine.addSystem(std::move(*r));
    zd::QualitySettings::setLevel(2);
    return renderer;
}

} // namespace ZantorGames::bench
