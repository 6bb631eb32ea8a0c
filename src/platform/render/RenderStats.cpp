#include "platform/render/RenderStats.h"

#include <fmt/format.h>

namespace zd {

std::string RenderStats::line() const {
    return fmt::format("fps {:.1f} | draw calls {} | renderer cpu {:.2f} ms | objects {} | particles {}", fps,
                       drawCalls, cpuMs, visibleObjects, particles);
}

} // namespace zd
