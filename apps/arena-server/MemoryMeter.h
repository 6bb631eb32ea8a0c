// The server's memory budget: what rooms and sessions hold, estimated from what they store,
// plus what waits to be sent. What is stored may fill seven eighths of it, so that a budget
// spent on rooms still leaves room to relay what players say and for the program itself.
#pragma once

#include "platform/net/Value.h"

#include <algorithm>
#include <cstddef>

namespace zd::server {

class MemoryMeter {
public:
    explicit MemoryMeter(std::size_t budget) : _budget(budget) {}

    std::size_t budget() const { return _budget; }
    std::size_t used() const { return _held + _queued; }
    std::size_t held() const { return _held; }
    /// Whether `more` bytes may be stored (rooms, properties, objects, sessions).
    bool fitsStored(std::size_t more) const { return _held + more <= _budget / 8 * 7; }
    /// Whether `more` bytes may be queued to be sent.
    bool fits(std::size_t more) const { return used() + more <= _budget; }
    void charge(std::size_t bytes) { _held += bytes; }
    void release(std::size_t bytes) {
        bytes = std::min(bytes, _held);
        _held -= bytes;
        _released += bytes;
    }
    /// Everything given back so far.
    std::size_t released() const { return _released; }
    /// Bytes waiting in the transport's queues, as last measured.
    void setQueued(std::size_t bytes) { _queued = bytes; }

private:
    std::size_t _budget;
    std::size_t _held = 0;
    std::size_t _queued = 0;
    std::size_t _released = 0;
};

/// Estimates, generous rather than exact: node and string overheads are counted in.
namespace footprint {
inline constexpr std::size_t kSession = 2048;
inline constexpr std::size_t kRoom = 4096;
inline constexpr std::size_t kActor = 512;
inline constexpr std::size_t kObject = 128;
inline constexpr std::size_t kEntry = 96;

std::size_t entry(const std::string& key, const net::Value& value);
std::size_t table(const net::PropertyTable& table);
/// How much the table would grow (negative: shrink) once `changes` are merged into it.
std::ptrdiff_t growth(const net::PropertyTable& table, const net::PropertyTable& changes);
} // namespace footprint

} // namespace zd::server
