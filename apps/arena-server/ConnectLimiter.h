// Attempts per sender (a source address): a token bucket each, forgotten once full again.
// Connection attempts are counted by IPv4 address, room creations by address text.
#pragma once

#include "TokenBucket.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_map>

namespace zd::server {

template <class Key> class RateByKey {
public:
    RateByKey(double perSecond, double burst) : _rate(perSecond), _burst(burst) {}

    bool allow(const Key& key, std::uint64_t nowMs) {
        // Full buckets hold nothing worth keeping; pruning them bounds the table under a spoofed flood.
        if (nowMs - _lastPruneMs > 10'000 || _buckets.size() > 65536) {
            _lastPruneMs = nowMs;
            for (auto it = _buckets.begin(); it != _buckets.end();)
                it = it->second.isFull(nowMs) ? _buckets.erase(it) : std::next(it);
        }
        auto it = _buckets.try_emplace(key, _rate, _burst).first;
        return it->second.take(nowMs);
    }
    std::size_t tracked() const { return _buckets.size(); }

private:
    double _rate, _burst;
    std::unordered_map<Key, TokenBucket> _buckets;
    std::uint64_t _lastPruneMs = 0;
};

using ConnectLimiter = RateByKey<std::uint32_t>;
using RoomCreationLimiter = RateByKey<std::string>;

} // namespace zd::server
