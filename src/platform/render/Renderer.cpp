#include "platform/render/Renderer.h"

#include "platform/core/Log.h"

namespace zd {
namespace {
Renderer* gCurrent = nullptr;
}

Renderer::Renderer() { gCurrent = this; }
Renderer::~Renderer() {
    if (gCurrent == this) gCurrent = nullptr;
}

Renderer* Renderer::current() { return gCurrent; }

void Renderer::render() {
    auto start = Clock::now();
    const FrameData& frame = _builder.build();
    int calls = draw(frame);
    auto end = Clock::now();
    present();

    _stats.cpuMs = std::chrono::duration<double, std::milli>(end - start).count();
    _stats.drawCalls = calls < 0 ? _builder.plannedDrawCalls() : calls;
    _stats.visibleObjects = frame.visibleObjects;
    _stats.particles = frame.particleCount;
    _stats.batches = 0;
    for (const ViewData& v : frame.views) _stats.batches += int(v.opaque.size() + v.transparent.size());
    ++_stats.frames;
    ++_fpsFrames;
    double window = std::chrono::duration<double>(Clock::now() - _fpsWindowStart).count();
    if (window >= 1.0 || _stats.fps == 0) {
        _stats.fps = window > 0 ? _fpsFrames / window : 0;
        if (window >= 1.0) {
            _fpsFrames = 0;
            _fpsWindowStart = Clock::now();
        }
    }
    if (_logStats && std::chrono::duration<double>(Clock::now() - _lastLog).count() >= 1.0) {
        _lastLog = Clock::now();
        log::info("{}", _stats.line());
    }
}

void Renderer::endFrame() {
    if (_pendingShot.empty()) return;
    std::string path = std::move(_pendingShot);
    _pendingShot.clear();
    if (auto r = saveScreenshot(path); !r) log::warning("Screenshot {} not written: {}", path, r.error());
}

Result<void> NullRenderer::saveScreenshot(const std::string& path) {
    return Error{"the headless renderer draws no pixels, so " + path +
                 " was not written; run with a window (or under xvfb-run) for screenshots"};
}

int NullRenderer::draw(const FrameData&) { return -1; }

} // namespace zd
