// The room server's settings: where it listens and every limit it enforces.
// Defaults are for the arena on the open internet; tests and the load run lower or raise some.
#pragma once

#include "platform/directory/RedisAddress.h"
#include "platform/net/Protocol.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace zd::server {

struct ServerOptions {
    std::string bindHost = "0.0.0.0";
    std::uint16_t port = net::kDefaultPort; ///< 0: any free port (printed when listening)

    // Transport
    std::size_t maxPeers = 4000;
    std::size_t peersPerAddress = 8;
    double connectsPerSecond = 1;   ///< connection attempts per address
    double connectBurst = 10;
    /// Messages per second per client: about 3× what a busy arena client sends
    /// (two streamed views at 20 Hz, a property write every frame, a few calls).
    double messagesPerSecond = 300;
    double messageBurst = 300;
    /// Time to finish the connection handshake, and then again to say hello; a quarter of it
    /// while more than three quarters of the slots are taken.
    std::uint32_t handshakeTimeoutMs = 2000;
    /// Share of maxPeers kept for addresses that have said hello to this server before.
    double reservedSlotShare = 0.25;
    /// Over the message rate for this long (dropping all the while) costs the connection.
    std::uint32_t rateGraceMs = 1000;
    /// Silence after which a client outside a room, or in a room without a player time to live, is dropped.
    std::uint32_t silenceTimeoutMs = 4000;

    // Memory: rooms, properties, objects, sessions and queued messages together.
    std::size_t memoryBudgetBytes = 256u << 20;

    // Rooms
    std::size_t maxRooms = 1000;
    double roomsPerMinute = 10; ///< room creations per source address
    /// Bytes a second each player may be sent by the others in its room, shared fairly
    /// between the senders; a sender over its share is refused, the receiver keeps up.
    double receiveBytesPerSecond = 256 * 1024;
    std::uint8_t maxPlayersPerRoom = 16;
    std::int32_t maxTtlMs = 300'000;

    // Sizes
    std::size_t maxMessageBytes = 16 * 1024;
    std::size_t maxStreamBytes = 1024;
    std::size_t maxStreamValues = 256;
    std::size_t maxPropertiesPerTable = 64;
    std::size_t maxKeyBytes = 64;
    std::size_t maxValueBytes = 1024;      ///< a string value, argument or creation datum
    std::size_t maxValuesPerMessage = 32;  ///< call arguments, creation data
    std::size_t maxObjectsPerRoom = 512;

    // Behind a lobby
    std::string region = "default";
    /// host:port the lobby sends players to; empty: the bind address and port.
    std::string advertise;
    /// The shared directory, as given (HOST:PORT or unix:PATH) and checked on the command line;
    /// none: the directory is kept in memory.
    std::optional<directory::RedisAddress> redis;
    std::string redisPrefix = "zd:";
    /// How long the server's directory entry outlives its last renewal (renewed every second).
    std::uint32_t directoryTtlMs = 3000;
    /// Players the lobby may send here at most; 0: maxPeers.
    std::int32_t capacity = 0;
    /// Unique per process; the lobby's tickets name it.
    std::string serverId;
    /// Shared with the lobby; set: players come with the lobby's tickets only. Never printed.
    std::string ticketSecret;

    /// Call names the server relays; any other is refused.
    std::set<std::string, std::less<>> allowedCalls = {"receiveDamageRPC", "doDeathRPC", "updateDashboardRPC",
                                                       "clearFromScene"};
};

} // namespace zd::server
