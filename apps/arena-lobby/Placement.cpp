/*
 * Chooses servers and rooms from the last snapshot, corrected by what the lobby has done since.
 * Each redirect adds to pending counts per server and per room, and each room being created is
 * held as a reservation; both age out in expire, and a reservation also goes once its room is
 * listed. A Pick points into the stored snapshot, so it is good only until the next update. Times
 * passed in must not go backwards.
 */
#include "Placement.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zd::lobby {

void Placement::update(directory::Snapshot snapshot, std::uint64_t nowMs) {
    _snap = std::move(snapshot);
    _serverIndex.clear();
    // Positions are valid for this snapshot only, hence the rebuild. If an id is listed twice, the
    // later entry wins.
    for (std::size_t i = 0; i < _snap.servers.size(); ++i) _serverIndex[_snap.servers[i].id] = i;
    // A server renews its own count once a second, its rooms on every change: the rooms are fresher.
    std::unordered_map<std::string, std::int32_t> inRooms;
    for (const auto& room : _snap.rooms) inRooms[room.server] += room.players;
    // The larger figure is kept: a server reporting 5 with rooms of 4 and 3 players counts as 7.
    for (auto& server : _snap.servers) server.load = std::max(server.load, inRooms[server.id]);
    // A new room its server now lists is found through the snapshot.
    for (const auto& room : _snap.rooms) _creating.erase(room.key);
    // Once a snapshot has arrived entries are aged by kSettleMs; the request methods use
    // kPendingMs.
    expire(nowMs, kSettleMs);
}

const directory::ServerEntry* Placement::server(const std::string& id) const {
    auto it = _serverIndex.find(id);
    return it == _serverIndex.end() ? nullptr : &_snap.servers[it->second];
}

void Placement::expire(std::uint64_t nowMs, std::uint64_t windowMs) {
    // Entries are appended in time order, so the first one still inside the window ends the loop.
    // One sent at 1000 with a window of 500 goes at 1500.
    while (!_sent.empty() && _sent.front().atMs + windowMs <= nowMs) {
        const Sent& s = _sent.front();
        if (--_pendingByServer[s.server] <= 0) _pendingByServer.erase(s.server);
        if (!s.roomKey.empty() && --_pendingByRoom[s.roomKey] <= 0) _pendingByRoom.erase(s.roomKey);
        _sent.pop_front();
    }
    // Reservations are held by key, not by age, so all of them are checked.
    std::erase_if(_creating, [&](const auto& c) { return c.second.atMs + windowMs <= nowMs; });
}

double Placement::loadOf(const directory::ServerEntry& s) const {
    auto pending = _pendingByServer.find(s.id);
    // Players on their way count as present: 30 listed and 2 pending out of 40 give 0.8. A server
    // without capacity gets infinity, so create never picks it.
    double load = s.load + (pending == _pendingByServer.end() ? 0 : pending->second);
    return s.capacity > 0 ? load / s.capacity : std::numeric_limits<double>::infinity();
}

void Placement::sent(const std::string& serverId, const std::string& roomKey, const std::string& roomName,
                     bool created, std::uint64_t nowMs) {
    _sent.push_back({nowMs, serverId, roomKey});
    ++_pendingByServer[serverId];
    if (!roomKey.empty()) ++_pendingByRoom[roomKey];
    // An existing reservation is left alone because it holds the lobby and size. The one made here
    // has size 0 and is hidden, so it serves lookups by name only.
    if (created && !_creating.count(roomKey)) creating(serverId, roomKey, roomName, "", 0, false, nowMs);
}

void Placement::creating(const std::string& serverId, const std::string& roomKey, const std::string& roomName,
                         const std::string& lobby, int maxPlayers, bool visible, std::uint64_t nowMs) {
    Creating c;
    c.room.server = serverId;
    c.room.key = roomKey;
    c.room.name = roomName;
    c.room.lobby = lobby;
    c.room.maxPlayers = maxPlayers;
    c.room.visible = visible;
    c.atMs = nowMs;
    _creating[roomKey] = c;
}

std::optional<Pick> Placement::joinRandom(const std::string& lobby, const std::string& region, std::uint64_t nowMs) {
    expire(nowMs, kPendingMs);
    // An empty result means no server in the wanted region has a free place, and the search then
    // covers every region.
    const std::string home = regionWithServers(region);
    const directory::RoomEntry* best = nullptr;
    const directory::ServerEntry* bestServer = nullptr;
    std::pair<double, std::uint64_t> bestScore{};
    auto consider = [&](const directory::RoomEntry& room, int listed) {
        if (room.lobby != lobby || !room.open || !room.visible) return;
        auto pending = _pendingByRoom.find(room.key);
        // With a limit of 4, 3 listed and 1 pending is full. A reserved room starts from 0 and
        // qualifies through its pending players alone.
        int players = listed + (pending == _pendingByRoom.end() ? 0 : pending->second);
        // An empty listed room is only kept for its time to live; nobody waits in it.
        if (players <= 0 || players >= room.maxPlayers) return;
        // A room can outlast its server's entry, and then there is nowhere to send the player.
        const auto* s = server(room.server);
        if (!s) return;
        if (!home.empty() && s->region != home) return;
        // The least loaded server, then the oldest room so rooms fill.
        std::pair<double, std::uint64_t> score{loadOf(*s), room.order};
        if (!best || score < bestScore) {
            best = &room;
            bestServer = s;
            bestScore = score;
        }
    };
    for (const auto& room : _snap.rooms) consider(room, room.players);
    // Rooms just sent on count too, or a burst of players would each make a room of its own.
    for (const auto& [key, c] : _creating) consider(c.room, 0);
    if (!best) return std::nullopt;
    return Pick{bestServer, best->name};
}

std::optional<Pick> Placement::create(const std::string& region, std::uint64_t nowMs) {
    expire(nowMs, kPendingMs);
    const std::string home = regionWithServers(region);
    const directory::ServerEntry* best = nullptr;
    double bestLoad = 0;
    for (const auto& s : _snap.servers) {
        double load = loadOf(s);
        // Full servers are skipped even if they are in the wanted region. On equal load the server
        // listed first stays chosen.
        if (load >= 1.0 || (!home.empty() && s.region != home)) continue;
        if (!best || load < bestLoad) {
            best = &s;
            bestLoad = load;
        }
    }
    if (!best) return std::nullopt;
    return Pick{best, {}};
}

std::string Placement::regionWithServers(const std::string& region) const {
    for (const auto& s : _snap.servers)
        if (s.region == region && loadOf(s) < 1.0) return region;
    return {};
}

// Looks at neither region, load nor room state, so callers also use it to test whether a name is
// taken. Listed rooms come before reservations, and a match whose server is unknown is passed
// over.
std::optional<Pick> Placement::find(const std::string& roomKey, std::uint64_t nowMs) {
    expire(nowMs, kPendingMs);
    for (const auto& room : _snap.rooms)
        if (room.key == roomKey)
            if (const auto* s = server(room.server)) return Pick{s, room.name};
    if (auto it = _creating.find(roomKey); it != _creating.end())
        if (const auto* s = server(it->second.room.server)) return Pick{s, it->second.room.name};
    return std::nullopt;
}

} // namespace zd::lobby
