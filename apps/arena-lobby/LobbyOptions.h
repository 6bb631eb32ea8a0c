// The lobby's settings: where it listens, where the directory is, its region and tickets.
#pragma once

#include "platform/directory/RedisAddress.h"
#include "platform/net/Protocol.h"

#include <cstdint>
#include <string>

namespace zd::lobby {

struct LobbyOptions {
    std::string bindHost = "0.0.0.0";
    std::uint16_t port = 7700; ///< 0: any free port (printed when listening)
    std::size_t maxPeers = 4000;
    /// The directory, as given (HOST:PORT or unix:PATH) and checked on the command line.
    directory::RedisAddress redis;
    std::string redisPrefix = "zd:";
    /// Region of players that name none.
    std::string region = "default";
    /// How often the directory is read.
    std::uint32_t refreshMs = 100;
    /// A directory not read for this long is taken to know no server (the servers' expiry).
    std::uint32_t staleMs = 3000;
    /// How long a ticket is good for.
    std::uint32_t ticketTtlMs = 5000;
    /// Messages per second per client; a lobby conversation is a handful of messages.
    double messagesPerSecond = 20;
    double messageBurst = 40;
    /// Rooms created per minute per source address: the room servers leave this to the lobby,
    /// since through it every player reaches them from its own address.
    double roomsPerMinute = 10;
    /// Silence after which a client is dropped.
    std::uint32_t silenceTimeoutMs = 10'000;
    /// Shared with the room servers. Never printed.
    std::string ticketSecret;
};

} // namespace zd::lobby
