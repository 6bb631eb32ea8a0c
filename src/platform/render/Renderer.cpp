/*
 * Runs a frame as three steps, build, draw and present, and keeps the figures about it. render()
 * has the FrameBuilder fill a FrameData, passes it to the back end's draw(), and turns three
 * readings of the thread's CPU clock into build and submit times. endFrame() writes a requested
 * screenshot, so it has to come after render() for the picture to be this frame's.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Log.h"

#include <ctime>

namespace zd {
namespace {
Renderer* gCurrent = nullptr;

// CPU time of this thread: waits for the GPU (or the software rasteriser's
// workers) are not our cost, so wall time would mislead.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}
} // namespace

Renderer::Renderer() { gCurrent = this; }
Renderer::~Renderer() {
    // A newer renderer may have taken the slot already; destroying the older one must not clear
    // it.
    if (gCurrent == this) gCurrent = nullptr;
}

Renderer* Renderer::current() { return gCurrent; }

void Renderer::render() {
    double t0 = threadCpuMs();
    const FrameData& frame = _builder.build();
    double t1 = threadCpuMs();
    int calls = draw(frame);
    double t2 = threadCpuMs();
    present();

    _stats.buildMs = t1 - t0;
    _stats.submitMs = t2 - t1;
    _stats.cpuMs = t2 - t0;
    // NullRenderer returns -1 as it submits nothing, so the builder's planned number is reported
    // instead.
    _stats.drawCalls = calls < 0 ? _builder.plannedDrawCalls() : calls;
    _stats.visibleObjects = frame.visibleObjects;
    _stats.particles = frame.particleCount;
    _stats.batches = 0;
    for (const ViewData& v : frame.views) _stats.batches += int(v.opaque.size() + v.transparent.size());
    ++_stats.frames;
    ++_fpsFrames;
    double window = std::chrono::duration<double>(Clock::now() - _fpsWindowStart).count();
    // While fps is still 0 a partial window gives an early estimate; after that it changes only
    // when a window has lasted a second: 90 frames in 1.5 s give 60.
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
