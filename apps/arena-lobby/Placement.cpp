#include "Placement.h"

#include <limits>
#include <tuple>

namespace zd::lobby {

void Placement::update(directory::Snapshot snapshot, std::uint64_t nowMs) {
    _snap = std::move(snapshot);
    _serverIndex.clear();
    for (std::size_t i = 0; i < _snap.servers.size(); ++i) _serverIndex[_snap.servers[i].id] = i;
    // A new room its server now lists is found through the snapshot.
    for (const auto& room : _snap.rooms) _creating.erase(room.key);
    expire(nowMs);
}

const directory::ServerEntry* Placement::server(const std::string& id) const {
    auto it = _serverIndex.find(id);
    return it == _serverIndex.end() ? nullptr : &_snap.servers[it->second];
}

void Placement::expire(std::uint64_t nowMs) {
    while (!_sent.empty() && _sent.front().atMs + kPendingMs <= nowMs) {
        const Sent& s = _sent.front();
        if (--_pendingByServer[s.server] <= 0) _pendingByServer.erase(s.server);
        if (!s.roomKey.empty() && --_pendingByRoom[s.roomKey] <= 0) _pendingByRoom.erase(s.roomKey);
        if (s.created) {
            auto it = _creating.find(s.roomKey);
            if (it != _creating.end() && it->second.first == s.server) _creating.erase(it);
        }
        _sent.pop_front();
    }
}

double Placement::loadOf(const directory::ServerEntry& s) const {
    auto pending = _pendingByServer.find(s.id);
    double load = s.load + (pending == _pendingByServer.end() ? 0 : pending->second);
    return s.capacity > 0 ? load / s.capacity : std::numeric_limits<double>::infinity();
}

void Placement::sent(const std::string& serverId, const std::string& roomKey, const std::string& roomName,
                     bool created, std::uint64_t nowMs) {
    _sent.push_back({nowMs, serverId, roomKey, created});
    ++_pendingByServer[serverId];
    if (!roomKey.empty()) ++_pendingByRoom[roomKey];
    if (created) _creating[roomKey] = {serverId, roomName};
}

std::optional<Pick> Placement::joinRandom(const std::string& lobby, const std::string& region, std::uint64_t nowMs) {
    expire(nowMs);
    const directory::RoomEntry* best = nullptr;
    const directory::ServerEntry* bestServer = nullptr;
    std::tuple<bool, double, std::uint64_t> bestScore{};
    for (const auto& room : _snap.rooms) {
        if (room.lobby != lobby || !room.open || !room.visible || room.players <= 0) continue;
        auto pending = _pendingByRoom.find(room.key);
        int players = room.players + (pending == _pendingByRoom.end() ? 0 : pending->second);
        if (players >= room.maxPlayers) continue;
        const auto* s = server(room.server);
        if (!s) continue;
        // Own region first, then the least loaded server, then the oldest room so rooms fill.
        std::tuple<bool, double, std::uint64_t> score{!region.empty() && s->region != region, loadOf(*s), room.order};
        if (!best || score < bestScore) {
            best = &room;
            bestServer = s;
            bestScore = score;
        }
    }
    if (!best) return std::nullopt;
    return Pick{bestServer, best->name};
}

std::optional<Pick> Placement::create(const std::string& region, std::uint64_t nowMs) {
    expire(nowMs);
    const directory::ServerEntry* best = nullptr;
    std::pair<bool, double> bestScore{};
    for (const auto& s : _snap.servers) {
        double load = loadOf(s);
        if (load >= 1.0) continue;
        std::pair<bool, double> score{!region.empty() && s.region != region, load};
        if (!best || score < bestScore) {
            best = &s;
            bestScore = score;
        }
    }
    if (!best) return std::nullopt;
    return Pick{best, {}};
}

std::optional<Pick> Placement::find(const std::string& roomKey, std::uint64_t nowMs) {
    expire(nowMs);
    for (const auto& room : _snap.rooms)
        if (room.key == roomKey)
            if (const auto* s = server(room.server)) return Pick{s, room.name};
    if (auto it = _creating.find(roomKey); it != _creating.end())
        if (const auto* s = server(it->second.first)) return Pick{s, it->second.second};
    return std::nullopt;
}

} // namespace zd::lobby
