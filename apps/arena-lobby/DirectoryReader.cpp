/*
 * A worker thread reads the directory in a loop and leaves the latest result in a single slot,
 * which take() empties from another thread. The mutex guards that slot and the two flags; the
 * directory is read with the mutex released. A newer snapshot replaces one not yet taken, so a
 * slow consumer skips snapshots and finds no backlog.
 */
#include "DirectoryReader.h"

#include <fmt/format.h>

#include <chrono>
#include <string>
#include <vector>

namespace zd::lobby {

DirectoryReader::DirectoryReader(std::unique_ptr<directory::Directory> directory, std::uint32_t refreshMs,
                                 std::uint32_t staleMs, StatusSink status)
    : _directory(std::move(directory)), _refreshMs(refreshMs), _staleMs(staleMs), _status(std::move(status)) {}

DirectoryReader::~DirectoryReader() {
    {
        // Set under the mutex, or the worker could test the flag, miss the notify and sleep out a
        // whole period.
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
}

void DirectoryReader::start() { _thread = std::thread([this] { loop(); }); }

std::optional<directory::Snapshot> DirectoryReader::take() {
    std::lock_guard lock(_mutex);
    return std::exchange(_fresh, std::nullopt);
}

void DirectoryReader::refreshSoon() {
    {
        std::lock_guard lock(_mutex);
        _soon = true;
    }
    _wake.notify_one();
}

void DirectoryReader::loop() {
    using Clock = std::chrono::steady_clock;
    // Startup counts as a good read, so a directory that has not answered yet is withdrawn only
    // after the stale limit.
    auto lastGood = Clock::now();
    bool down = false, withdrawn = false;
    // No real count equals this, so the first read is reported even when it lists zero servers.
    std::size_t listed = static_cast<std::size_t>(-1);
    std::vector<std::string> said;
    std::unique_lock lock(_mutex);
    while (!_stop) {
        lock.unlock();
        auto read = _directory->snapshot();
        auto now = Clock::now();
        if (read) {
            if (down) said.push_back(fmt::format("directory back: {} room servers", read->servers.size()));
            down = withdrawn = false;
            lastGood = now;
            // Said when the count changes: an operator sees servers come and go.
            if (read->servers.size() != listed)
                said.push_back(fmt::format("directory lists {} room servers", read->servers.size()));
            listed = read->servers.size();
        } else {
            if (!down) said.push_back(fmt::format("directory unavailable ({}); retrying", read.error()));
            down = true;
        }
        // Said outside the lock, which the lobby's loop takes on every poll.
        if (_status)
            for (const auto& line : said) _status(line);
        said.clear();
        lock.lock();
        if (read)
            _fresh = std::move(*read);
        else if (!withdrawn && now - lastGood > std::chrono::milliseconds(_staleMs)) {
            withdrawn = true;
            _fresh = directory::Snapshot{};
        }
        _wake.wait_for(lock, std::chrono::milliseconds(_refreshMs), [&] { return _stop || _soon; });
        // Cleared after the wait: a request made during a read ends the next wait at once.
        _soon = false;
    }
}

} // namespace zd::lobby
