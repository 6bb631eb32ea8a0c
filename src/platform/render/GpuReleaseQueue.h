// Meshes and textures live on the CPU side; a GPU renderer keeps copies keyed by
// their id. When a CPU object dies its id lands here so the renderer can free the copy.
#pragma once

#include <cstdint>
#include <vector>

namespace zd {

class GpuReleaseQueue {
public:
    static uint64_t newId();
    static void release(uint64_t id);
    /// Ids released since the last call.
    static std::vector<uint64_t> drain();
};

} // namespace zd
