// Finds the batch of a mesh and material while a frame is built. Open addressing in
// one array that keeps its size between frames, so a steady scene allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zd {

class Mesh;

class BatchIndex {
public:
    /// Forgets every key and keeps the memory.
    void clear();
    /// The batch of (mesh, material hash); `next` is stored and returned when the key is new.
    int findOrAdd(const Mesh* mesh, size_t materialHash, int next);

private:
    struct Slot {
        const Mesh* mesh = nullptr;
        size_t materialHash = 0;
        int batch = -1; ///< -1: empty
    };
    void grow();
    std::vector<Slot> _slots;
    size_t _used = 0;
};

} // namespace zd
