// What the last frame cost: the numbers behind the --stats line.
#pragma once

#include <string>

namespace zd {

struct RenderStats {
    double fps = 0;          ///< frames per second, smoothed over the last second
    int drawCalls = 0;       ///< per frame, every pass included
    int batches = 0;         ///< instanced batches of the main views
    int visibleObjects = 0;  ///< mesh instances drawn in the main views
    int particles = 0;
    double cpuMs = 0;        ///< renderer thread CPU time for the frame (ms): buildMs + submitMs, no waits
    double buildMs = 0;      ///< culling, batching, lights, overlay: our code alone (ms)
    double submitMs = 0;     ///< issuing the GL calls, driver work on this thread included (ms)
    int64_t frames = 0;

    /// "fps 59.8 | draw calls 41 | renderer cpu 0.72 ms (build 0.20, submit 0.52) | objects 120 | particles 80"
    std::string line() const;
};

} // namespace zd
