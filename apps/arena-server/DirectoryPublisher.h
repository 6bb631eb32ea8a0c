// Keeps this room server's entry and rooms in the room directory: the entry renewed every
// second with a short expiry, each room written as it changes. Writes happen on a thread of
// their own, so a slow or missing Redis never stalls the game loop; when the directory comes
// back (a restart, a fail-over) the server registers again with all its rooms.
#pragma once

#include "ServerCore.h"

#include "platform/directory/Directory.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

namespace zd::server {

class DirectoryPublisher final : public RoomObserver {
public:
    using StatusSink = std::function<void(std::string_view)>;
    static constexpr std::uint32_t kRenewMs = 1000;

    /// `directory` outlives the publisher.
    DirectoryPublisher(directory::Directory& directory, directory::ServerEntry self, std::uint32_t ttlMs,
                       StatusSink status);
    /// Takes the server out of the directory (a clean stop; a crash leaves it to expire).
    ~DirectoryPublisher() override;
    DirectoryPublisher(const DirectoryPublisher&) = delete;
    DirectoryPublisher& operator=(const DirectoryPublisher&) = delete;

    void start();

    void roomChanged(const ServerRoom& room) override;
    void roomRemoved(const std::string& key) override;
    void loadChanged(std::size_t sessions) override;

private:
    void loop();
    /// Renews the entry; after a failure writes every room again.
    void renew();
    void publish(std::map<std::string, std::optional<directory::RoomEntry>>& changes);
    void lost(const std::string& why);

    directory::Directory* _directory;
    directory::ServerEntry _self;
    const std::uint32_t _ttlMs;
    StatusSink _status;

    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stop = false;
    std::map<std::string, std::optional<directory::RoomEntry>> _dirty; ///< by key; empty: removed
    std::atomic<std::int32_t> _load{0};

    // The thread's own.
    std::map<std::string, directory::RoomEntry> _rooms;
    std::atomic<bool> _registered{false};
    bool _reportedDown = false;
    std::thread _thread;
};

/// The directory entry of a room, as the lobby sees it.
directory::RoomEntry entryOf(const ServerRoom& room, const std::string& serverId);

} // namespace zd::server
