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

bool TokenBucket::take(std::uint64_t nowMs, double amount) {
    refill(nowMs);
    if (_tokens < amount) return false;
    _tokens -= amount;
    return true;
}

void TokenBucket::setRate(std::uint64_t nowMs, double rate, double burst) {
    if (rate == _rate && burst == _burst) return;
    refill(nowMs);
    _rate = rate;
    _burst = burst;
    _tokens = std::min(_tokens, _burst);
}

bool TokenBucket::isFull(std::uint64_t nowMs) {
    refill(nowMs);
    return _tokens >= _burst;
}

} // namespace zd::server
