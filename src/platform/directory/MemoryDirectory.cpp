/*
 * Keeps the servers in a map, each with its own map of rooms, so dropping a server drops its rooms
 * too. There is no timer: putServer, putRoom and snapshot first discard the servers whose time has
 * run out. Public methods take the mutex themselves, so they must not call one another.
 */
#include "platform/directory/MemoryDirectory.h"

namespace zd::directory {

// The caller holds _mutex. A server whose deadline equals now is already gone.
void MemoryDirectory::dropExpired(Clock::time_point now) {
    std::erase_if(_servers, [&](const auto& s) { return s.second.expires <= now; });
}

Result<bool> MemoryDirectory::putServer(const ServerEntry& server, std::uint32_t ttlMs) {
    std::lock_guard lock(_mutex);
    ++_commands;
    auto now = Clock::now();
    dropExpired(now);
    // Asked after the expired servers are dropped and before operator[] creates the entry, so a
    // lapsed server that returns counts as new.
    const bool isNew = !_servers.count(server.id);
    Server& s = _servers[server.id];
    // The rooms are left alone, so a renewal keeps them.
    s.entry = server;
    s.expires = now + std::chrono::milliseconds(ttlMs);
    return isNew;
}

Result<void> MemoryDirectory::removeServer(const std::string& serverId) {
    std::lock_guard lock(_mutex);
    ++_commands;
    _servers.erase(serverId);
    return {};
}

Result<void> MemoryDirectory::putRoom(const RoomEntry& room, std::uint32_t ttlMs) {
    std::lock_guard lock(_mutex);
    ++_commands;
    auto now = Clock::now();
    dropExpired(now);
    auto it = _servers.find(room.server);
    // Rooms of a server that is not registered would outlive it; the next heartbeat brings them back.
    if (it == _servers.end()) return Error{"room of an unregistered server " + room.server};
    it->second.rooms[room.key] = room;
    (void)ttlMs;
    return {};
}

Result<void> MemoryDirectory::removeRoom(const std::string& serverId, const std::string& roomKey) {
    std::lock_guard lock(_mutex);
    ++_commands;
    auto it = _servers.find(serverId);
    if (it != _servers.end()) it->second.rooms.erase(roomKey);
    return {};
}

Result<Snapshot> MemoryDirectory::snapshot() {
    std::lock_guard lock(_mutex);
    ++_commands;
    dropExpired(Clock::now());
    Snapshot snap;
    for (const auto& [id, s] : _servers) {
        snap.servers.push_back(s.entry);
        for (const auto& [key, room] : s.rooms) snap.rooms.push_back(room);
    }
    return snap;
}

std::uint64_t MemoryDirectory::commands() const {
    std::lock_guard lock(_mutex);
    return _commands;
}

} // namespace zd::directory
