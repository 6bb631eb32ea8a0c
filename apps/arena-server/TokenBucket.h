// A token bucket: `rate` tokens a second up to `burst`; each accepted thing takes one
// (or, for bytes, as many as it weighs).
#pragma once

#include <cstdint>

namespace zd::server {

class TokenBucket {
public:
    TokenBucket(double rate, double burst) : _rate(rate), _burst(burst), _tokens(burst) {}

    /// Takes `amount` tokens at time `nowMs`; false (taking none) when too few are left.
    bool take(std::uint64_t nowMs, double amount = 1.0);
    /// A new rate and burst from now on; what was saved is kept, up to the new burst.
    void setRate(std::uint64_t nowMs, double rate, double burst);
    /// True when the bucket has refilled completely (nothing to remember about this sender).
    bool isFull(std::uint64_t nowMs);

private:
    void refill(std::uint64_t nowMs);

    double _rate, _burst, _tokens;
    std::uint64_t _lastMs = 0;
    bool _started = false;
};

} // namespace zd::server
