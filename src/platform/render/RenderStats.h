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
    double cpuMs = 0;        ///< time in the renderer's own code for the frame (ms), no vsync wait
    int64_t frames = 0;

    /// "fps 59.8 | draw calls 41 | renderer cpu 0.72 ms | objects 120 | particles 80"
    std::string line() const;
};

} // namespace zd
