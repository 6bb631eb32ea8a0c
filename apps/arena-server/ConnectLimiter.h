// Connection attempts per source address: a token bucket each, forgotten once full again.
#pragma once

#include "TokenBucket.h"

#include <cstdint>
#include <unordered_map>

namespace zd::server {

class ConnectLimiter {
public:
    ConnectLimiter(double perSecond, double burst) : _rate(perSecond), _burst(burst) {}

    bool allow(std::uint32_t address, std::uint64_t nowMs);
    std::size_t tracked() const { return _buckets.size(); }

private:
    double _rate, _burst;
    std::unordered_map<std::uint32_t, TokenBucket> _buckets;
    std::uint64_t _lastPruneMs = 0;
};

} // namespace zd::server
