#include "TokenBucket.h"

#include <algorithm>

namespace zd::server {

void TokenBucket::refill(std::uint64_t nowMs) {
    if (!_started) {
        _started = true;
        _lastMs = nowMs;
        return;
    }
    if (nowMs <= _lastMs) return;
    _tokens = std::min(_burst, _tokens + _rate * static_cast<double>(nowMs - _lastMs) / 1000.0);
    _lastMs = nowMs;
}

bool TokenBucket::take(std::uint64_t nowMs) {
    refill(nowMs);
    if (_tokens < 1.0) return false;
    _tokens -= 1.0;
    return true;
}

bool TokenBucket::isFull(std::uint64_t nowMs) {
    refill(nowMs);
    return _tokens >= _burst;
}

} // namespace zd::server
