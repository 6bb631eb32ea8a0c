// The lobby's choice of a room server, over the latest directory snapshot: for a random
// join the room with a free place on the least loaded server, in the player's region first;
// for a new room the least loaded server with room to spare, in the player's region first.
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
    /// How long a player sent on counts towards its server before the server's own count does.
    static constexpr std::uint64_t kPendingMs = 1500;

    /// A new snapshot; `nowMs` is when it was taken.
    void update(directory::Snapshot snapshot, std::uint64_t nowMs);
    const directory::Snapshot& snapshot() const { return _snap; }

    std::optional<Pick> joinRandom(const std::string& lobby, const std::string& region, std::uint64_t nowMs);
    std::optional<Pick> create(const std::string& region, std::uint64_t nowMs);
    /// The room by key, on whichever server holds it (or was just sent a create for it).
    std::optional<Pick> find(const std::string& roomKey, std::uint64_t nowMs);

    /// Counts a player sent to `server` (for `roomKey`, when joining one; `created` for a new room).
    void sent(const std::string& serverId, const std::string& roomKey, const std::string& roomName, bool created,
              std::uint64_t nowMs);

private:
    struct Sent {
        std::uint64_t atMs;
        std::string server, roomKey;
        bool created;
    };
    void expire(std::uint64_t nowMs);
    double loadOf(const directory::ServerEntry& s) const;
    const directory::ServerEntry* server(const std::string& id) const;

    directory::Snapshot _snap;
    std::unordered_map<std::string, std::size_t> _serverIndex;
    std::deque<Sent> _sent;
    std::unordered_map<std::string, int> _pendingByServer;
    std::unordered_map<std::string, int> _pendingByRoom;
    /// New rooms sent on whose server has not listed them yet: key → server id and name.
    std::unordered_map<std::string, std::pair<std::string, std::string>> _creating;
};

} // namespace zd::lobby
