// The room directory: which room servers are alive (address, region, capacity, load) and
// which rooms each holds. A server's entry lives only as long as its expiry unless renewed,
// and its rooms go with it, so a server that dies leaves the directory by itself.
#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zd::directory {

struct ServerEntry {
    std::string id;      ///< unique per server process
    std::string address; ///< host:port clients connect to
    std::string region;
    std::int32_t capacity = 0; ///< players it takes at most
    std::int32_t load = 0;     ///< players connected now
    bool operator==(const ServerEntry&) const = default;
};

struct RoomEntry {
    std::string server; ///< ServerEntry::id
    std::string key;  ///< the name as rooms are found by (case folded)
    std::string name; ///< as shown
    std::string lobby;
    std::int32_t players = 0;
    std::int32_t maxPlayers = 0;
    bool open = true;
    bool visible = true;
    std::uint64_t order = 0; ///< creation order on its server
    bool hasPlace() const { return players < maxPlayers; }
    bool operator==(const RoomEntry&) const = default;
};

struct Snapshot {
    std::vector<ServerEntry> servers;
    std::vector<RoomEntry> rooms; ///< only rooms of the servers listed
};

class Directory {
public:
    virtual ~Directory() = default;
    /// Registers or renews the server, and its rooms with it, for `ttlMs`. True when the
    /// directory did not list the server before (new, expired, or a directory that lost its data):
    /// its rooms must then be written again.
    virtual Result<bool> putServer(const ServerEntry& server, std::uint32_t ttlMs) = 0;
    virtual Result<void> removeServer(const std::string& serverId) = 0;
    /// Adds or replaces one room of a registered server.
    virtual Result<void> putRoom(const RoomEntry& room, std::uint32_t ttlMs) = 0;
    virtual Result<void> removeRoom(const std::string& serverId, const std::string& roomKey) = 0;
    /// Every live server and its rooms.
    virtual Result<Snapshot> snapshot() = 0;
    /// Commands sent to the store so far (for the benchmark's operations per change).
    virtual std::uint64_t commands() const = 0;
};

} // namespace zd::directory
