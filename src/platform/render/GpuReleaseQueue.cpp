/*
 * Hands out ids from an atomic counter starting at 1 and gathers released ones under a mutex;
 * draining swaps the list out, so the lock is held briefly.
 */
#include "platform/render/GpuReleaseQueue.h"

#include <atomic>
#include <mutex>

namespace zd {
namespace {
std::atomic<uint64_t> gNext{1};
std::mutex gMutex;
std::vector<uint64_t> gReleased;
} // namespace

uint64_t GpuReleaseQueue::newId() { return gNext++; }

void GpuReleaseQueue::release(uint64_t id) {
    std::lock_guard lock(gMutex);
    gReleased.push_back(id);
}

std::vector<uint64_t> GpuReleaseQueue::drain() {
    std::lock_guard lock(gMutex);
    std::vector<uint64_t> out;
    out.swap(gReleased);
    return out;
}

} // namespace zd
