// The lobby's choice of a room server, over the latest directory snapshot: for a random
// join the room with a free place on the least loaded server, in the player's region first;
// for a new room the least loaded server with room to spare. A region with a server that has
// room keeps its players; only a region without one sends them elsewhere.
// Players sent on but not yet counted by their server are held here for a moment, so that
// a burst of joins between two snapshots spreads out instead of piling onto one server.
#pragma once

#include "platform/directory/Directory.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

namespace zd::lobby {

struct Pick {
    const directory::ServerEntry* server = nullptr;
    std::string room; ///< as shown (empty for a create the caller names)
};

class Placement {
public:
    /// How long a player sent on counts towards its server at most (while no snapshot comes).
    static constexpr std::uint64_t kPendingMs = 1500;
    /// A snapshot taken this long after a player was sent on counts that player itself:
    /// time for the client to get there and for its server to publish the change.
    static constexpr std::uint64_t kSettleMs = 150;

    /// A new snapshot; `nowMs` is when it was taken.
    void update(directory::Snapshot snapshot, std::uint64_t nowMs);

    std::optional<Pick> joinRandom(const std::string& lobby, const std::string& region, std::uint64_t nowMs);
    std::optional<Pick> create(const std::string& region, std::uint64_t nowMs);
    /// The room by key, on whichever server holds it (or was just sent a create for it).
    std::optional<Pick> find(const std::string& roomKey, std::uint64_t nowMs);

    /// Counts a player sent to `server` (for `roomKey`, when joining one; `created` for a new room).
    void sent(const std::string& serverId, const std::string& roomKey, const std::string& roomName, bool created,
              std::uint64_t nowMs);
    /// A new room sent on, which random joins may fill before its server lists it.
    void creating(const std::string& serverId, const std::string& roomKey, const std::string& roomName,
                  const std::string& lobby, int maxPlayers, bool visible, std::uint64_t nowMs);

private:
    struct Sent {
        std::uint64_t atMs;
        std::string server, roomKey;
    };
    /// Forgets players sent on `windowMs` or longer ago.
    void expire(std::uint64_t nowMs, std::uint64_t windowMs);
    double loadOf(const directory::ServerEntry& s) const;
    /// `region` when some server in it has room to spare, else "" (any region will do).
    std::string regionWithServers(const std::string& region) const;
    const directory::ServerEntry* server(const std::string& id) const;

    directory::Snapshot _snap;
    std::unordered_map<std::string, std::size_t> _serverIndex;
    std::deque<Sent> _sent;
    std::unordered_map<std::string, int> _pendingByServer;
    std::unordered_map<std::string, int> _pendingByRoom;
    /// New rooms sent on whose server has not listed them yet, by key.
    struct Creating {
        directory::RoomEntry room;
        std::uint64_t atMs = 0;
    };
    std::unordered_map<std::string, Creating> _creating;
};

} // namespace zd::lobby
