/*
 * Turns room and load changes into directory writes made by one background thread. Callers leave
 * the newest state of each room in a map under the mutex; the thread takes the whole map, renews
 * the server entry when that is due, then applies the changes to its own copy of the rooms and to
 * the directory. From that copy a lost registration is rebuilt in full.
 */
#include "DirectoryPublisher.h"

#include "ClientText.h"

#include <fmt/format.h>

#include <chrono>

namespace zd::server {

directory::RoomEntry entryOf(const ServerRoom& room, const std::string& serverId) {
    directory::RoomEntry e;
    e.server = serverId;
    e.key = roomKey(room.name);
    e.name = room.name;
    e.lobby = room.lobby;
    // Inactive players keep their places, so they count against the room's free ones.
    e.players = static_cast<std::int32_t>(room.actors().size());
    e.maxPlayers = room.options.maxPlayers;
    e.open = room.open;
    e.visible = room.visible;
    e.order = room.order;
    return e;
}

DirectoryPublisher::DirectoryPublisher(directory::Directory& directory, directory::ServerEntry self,
                                       std::uint32_t ttlMs, StatusSink status)
    : _directory(&directory), _self(std::move(self)), _ttlMs(ttlMs), _status(std::move(status)) {}

DirectoryPublisher::~DirectoryPublisher() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    // Joined before the removal, so no late renewal can put the entry back.
    if (_thread.joinable()) _thread.join();
    if (_registered) (void)_directory->removeServer(_self.id);
}

void DirectoryPublisher::start() { _thread = std::thread([this] { loop(); }); }

void DirectoryPublisher::roomChanged(const ServerRoom& room) {
    {
        std::lock_guard lock(_mutex);
        // Replaces a change still waiting for the same room, so a burst becomes one write of the
        // latest state. The entry is built here so the thread never reads the room itself.
        _dirty[roomKey(room.name)] = entryOf(room, _self.id);
    }
    _wake.notify_one();
}

void DirectoryPublisher::roomRemoved(const std::string& key) {
    {
        std::lock_guard lock(_mutex);
        _dirty[key] = std::nullopt;
    }
    _wake.notify_one();
}

// Does not wake the thread; the number goes out with the next renewal.
void DirectoryPublisher::loadChanged(std::size_t sessions) { _load = static_cast<std::int32_t>(sessions); }

void DirectoryPublisher::lost(const std::string& why) {
    _registered = false;
    // Said once per outage, not every second of it.
    if (!_reportedDown && _status) _status(fmt::format("directory unavailable ({}); retrying every second", why));
    _reportedDown = true;
}

void DirectoryPublisher::renew() {
    directory::ServerEntry entry = _self;
    entry.load = _load;
    const bool wasRegistered = _registered;
    auto put = _directory->putServer(entry, _ttlMs);
    if (!put) return lost(put.error());
    if (wasRegistered && !*put) return;
    // New, back after the directory was lost, or forgotten by it: write every room again.
    for (const auto& [key, room] : _rooms)
        if (auto put = _directory->putRoom(room, _ttlMs); !put) return lost(put.error());
    // Set only after every room is written: a failure midway leaves it false, and the next renewal
    // writes them all again.
    _registered = true;
    _reportedDown = false;
    if (_status) _status(fmt::format("registered in the directory as {} ({} rooms)", _self.address, _rooms.size()));
}

void DirectoryPublisher::publish(std::map<std::string, std::optional<directory::RoomEntry>>& changes) {
    for (auto& [key, entry] : changes) {
        if (entry)
            _rooms[key] = *entry;
        else
            _rooms.erase(key);
        if (!_registered) continue; // written with the rest once registered again
        auto done = entry ? _directory->putRoom(*entry, _ttlMs) : _directory->removeRoom(_self.id, key);
        // The remaining changes still reach `_rooms`, but skip the directory.
        if (!done) lost(done.error());
    }
}

void DirectoryPublisher::loop() {
    using Clock = std::chrono::steady_clock;
    // Due at once, so the first pass registers without waiting.
    auto nextRenew = Clock::now();
    std::unique_lock lock(_mutex);
    while (!_stop) {
        _wake.wait_until(lock, nextRenew, [&] { return _stop || !_dirty.empty(); });
        if (_stop) break;
        auto changes = std::move(_dirty);
        // A moved-from map has no guaranteed content, so it is emptied explicitly.
        _dirty.clear();
        // Directory calls run unlocked, so a slow one does not block callers reporting changes.
        lock.unlock();
        if (Clock::now() >= nextRenew) {
            renew();
            nextRenew = Clock::now() + std::chrono::milliseconds(kRenewMs);
        }
        publish(changes);
        lock.lock();
    }
}

} // namespace zd::server
