#include "ConnectLimiter.h"

#include <iterator>

namespace zd::server {

bool ConnectLimiter::allow(std::uint32_t address, std::uint64_t nowMs) {
    // Full buckets hold nothing worth keeping; pruning them bounds the table under a spoofed flood.
    if (nowMs - _lastPruneMs > 10'000 || _buckets.size() > 65536) {
        _lastPruneMs = nowMs;
        for (auto it = _buckets.begin(); it != _buckets.end();)
            it = it->second.isFull(nowMs) ? _buckets.erase(it) : std::next(it);
    }
    auto it = _buckets.try_emplace(address, _rate, _burst).first;
    return it->second.take(nowMs);
}

} // namespace zd::server
