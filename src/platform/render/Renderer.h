// The drawing system of the engine. It prepares each frame on the CPU (culling,
// batching) and hands it to a back end: the OpenGL one in a window, or the null
// one for headless runs, which draws nothing but keeps the frame for tests to read.
#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Result.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/RenderStats.h"

#include <chrono>
#include <string>

namespace zd {

class Renderer : public EngineSystem {
public:
    Renderer();
    ~Renderer() override;

    /// The renderer of the running engine, or null.
    static Renderer* current();

    void render() final;
    void endFrame() override;

    const RenderStats& stats() const { return _stats; }
    const FrameData& lastFrame() const { return _builder.frame(); }
    /// Logs the stats line once a second (the --stats option).
    void setStatsLogging(bool on) { _logStats = on; }

    /// Writes the last drawn frame as a PNG now.
    virtual Result<void> saveScreenshot(const std::string& path) = 0;
    /// Writes a PNG at the end of this frame (scripts and --screenshot).
    void requestScreenshot(std::string path) { _pendingShot = std::move(path); }
    virtual bool hasPixels() const = 0;

protected:
    /// Issues the frame; returns the draw calls made.
    virtual int draw(const FrameData& frame) = 0;
    /// Shows the frame (swap); not counted as renderer CPU time.
    virtual void present() {}

private:
    using Clock = std::chrono::steady_clock;
    FrameBuilder _builder;
    RenderStats _stats;
    bool _logStats = false;
    std::string _pendingShot;
    Clock::time_point _fpsWindowStart = Clock::now();
    Clock::time_point _lastLog = Clock::now();
    int _fpsFrames = 0;
};

class NullRenderer final : public Renderer {
public:
    Result<void> saveScreenshot(const std::string& path) override;
    bool hasPixels() const override { return false; }

protected:
    int draw(const FrameData& frame) override;
};

} // namespace zd
