// The stored connection settings a client connects with.
#pragma once

#include "platform/core/Result.h"
#include "platform/net/Protocol.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zd::net {

struct ClientSettings {
    std::string host = "127.0.0.1";
    std::uint16_t port = kDefaultPort;
    /// The player's name for the server's records; a random one is made when empty.
    /// Taking a place back needs the room's secret token, never just this id.
    std::string userId;
    std::string nickname;
    /// Silence after which this client gives the server up (ClientTimeout).
    std::uint32_t timeoutMs = 5000;
    std::uint32_t connectTimeoutMs = 5000;
    /// State-stream updates per second.
    int sendRate = 10;
    /// Told to a lobby: where this player would rather play (empty: the lobby's own region).
    std::string region;

    /// Reads "HOST:PORT" (as given to --server).
    Result<void> setServer(std::string_view hostAndPort);
};

} // namespace zd::net
