// A token bucket: `rate` tokens a second up to `burst`; each accepted thing takes one.
#pragma once

#include <cstdint>

namespace zd::server {

class TokenBucket {
public:
    TokenBucket(double rate, double burst) : _rate(rate), _burst(burst), _tokens(burst) {}

    /// Takes a token at time `nowMs`; false when the bucket is empty.
    bool take(std::uint64_t nowMs);
    /// True when the bucket has refilled completely (nothing to remember about this sender).
    bool isFull(std::uint64_t nowMs);

private:
    void refill(std::uint64_t nowMs);

    double _rate, _burst, _tokens;
    std::uint64_t _lastMs = 0;
    bool _started = false;
};

} // namespace zd::server
