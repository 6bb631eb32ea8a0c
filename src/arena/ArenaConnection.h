// The process's one connection to the arena service: the networking client, the server
// it was told to use, and what it remembers of the room it last left so that the player
// can take their place back within the room's player time to live.
#pragma once

#include "platform/core/Math.h"
#include "platform/net/Client.h"
#include "platform/net/LobbyProbe.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace ZantorGames {

/// The place a player left in a room, kept by the process (the room keeps it too, as an
/// inactive player, for the player time to live).
struct ArenaPlace {
    std::string server; ///< host:port the room is on
    std::string room;
    std::int32_t actor = 0;
    std::chrono::steady_clock::time_point leftAt;
    std::int32_t ttlMs = 0;
    float health = 100;
    bool hasPose = false;
    zd::vec3 position{0};
    zd::quat rotation{1, 0, 0, 0};

    bool stillKept(std::chrono::steady_clock::time_point now) const {
        return !room.empty() && now < leftAt + std::chrono::milliseconds(ttlMs);
    }
};

class ArenaConnection {
public:
    /// The game's client (created on first use with the server set by setServer).
    static zd::net::Client& shared();
    /// From --server; takes effect for the next connection.
    static void setServer(const std::string& host, std::uint16_t port);
    /// Several lobbies (one a region) and the region to ask for; with no region the nearest
    /// lobby by round trip is used, measured once, at the first connection.
    static void setLobbies(std::vector<zd::net::ServerAddress> lobbies, std::string region);

    /// How long a first connection may take before the no-connection page (ms).
    static constexpr std::uint32_t kConnectTimeoutMs = 3000;
    /// Silence after which a connection counts as lost (ms).
    static constexpr std::uint32_t kSilenceTimeoutMs = 1500;
    /// State updates per second of each car.
    static constexpr int kSendRate = 20;
    /// The settings every arena client connects with (finding the nearest lobby first, once,
    /// when several were given without a region).
    static void configure(zd::net::Client& client);
};

} // namespace ZantorGames
