// Reads the room directory on a thread of its own, every refresh period, so the lobby's
// loop never waits on Redis. A snapshot older than the directory's expiry is withdrawn:
// while Redis is away the lobby would rather say it knows no server than send players to
// one that may have died meanwhile.
#pragma once

#include "platform/directory/Directory.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

namespace zd::lobby {

class DirectoryReader {
public:
    using StatusSink = std::function<void(std::string_view)>;

    DirectoryReader(std::unique_ptr<directory::Directory> directory, std::uint32_t refreshMs, std::uint32_t staleMs,
                    StatusSink status);
    ~DirectoryReader();
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;

    void start();
    /// The snapshot read since the last call, if any (an empty one once the last good one is stale).
    std::optional<directory::Snapshot> take();
    /// Asks for a read now rather than at the next period.
    void refreshSoon();

private:
    void loop();

    std::unique_ptr<directory::Directory> _directory;
    const std::uint32_t _refreshMs, _staleMs;
    StatusSink _status;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stop = false;
    bool _soon = false;
    std::optional<directory::Snapshot> _fresh;
    std::thread _thread;
};

} // namespace zd::lobby
