/*
 * Formats the main counters as one line of text, leaving out batches and frames.
 */
#include "platform/render/RenderStats.h"

#include <fmt/format.h>

namespace zd {

std::string RenderStats::line() const {
    return fmt::format("fps {:.1f} | draw calls {} | renderer cpu {:.2f} ms (build {:.2f}, submit {:.2f}) | objects {} "
                       "| particles {}",
                       fps, drawCalls, cpuMs, buildMs, submitMs, visibleObjects, particles);
}

} // namespace zd
