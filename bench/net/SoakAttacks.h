// The attacks the soak runs beside an honest room: each obeys every limit the server states
// (message rate, sizes, per-address connection limits) and runs until told to stop.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace zd::net::bench {

/// What an attack saw of its own effect.
struct AttackFigures {
    std::uint64_t sent = 0;          ///< messages or datagrams
    std::uint64_t refused = 0;       ///< refusals and failed operations it was told of
    std::uint64_t cutOff = 0;        ///< its connections the server ended
    std::int64_t victimsDropped = 0; ///< connections of other players that the server ended
    std::int64_t placesHeld = -1;    ///< places in others' rooms held by the attack at the end
};

using AttackFn = void (*)(std::uint16_t port, const std::atomic<bool>& stop, AttackFigures& figures);

struct Attack {
    const char* name;
    AttackFn run;
};

/// Room spam: 128 connections from 16 addresses create rooms and fill them with large objects
/// (150 a second each, half the message rate).
void roomSpam(std::uint16_t port, const std::atomic<bool>& stop, AttackFigures& figures);
/// Slot hogging: thousands of connections that never say hello, and forged connection requests.
void slotHogging(std::uint16_t port, const std::atomic<bool>& stop, AttackFigures& figures);
/// Place hoarding: join a random room, leave as inactive, repeat, from 32 connections.
void placeHoarding(std::uint16_t port, const std::atomic<bool>& stop, AttackFigures& figures);
/// A loud member: 280 calls a second of 15 KB into rooms whose other members stall now and then.
void loudMember(std::uint16_t port, const std::atomic<bool>& stop, AttackFigures& figures);
/// Call flood: 1,150 calls a second per connection, reconnecting when cut off.
void callFlood(std::uint16_t port, const std::atomic<bool>& stop, AttackFigures& figures);

} // namespace zd::net::bench
