// The directory in this process's memory: for a single server without Redis, and for tests
// and the benchmark. Expiry follows the same rules as the shared store. Thread-safe.
#pragma once

#include "platform/directory/Directory.h"

#include <chrono>
#include <map>
#include <mutex>

namespace zd::directory {

class MemoryDirectory final : public Directory {
public:
    using Clock = std::chrono::steady_clock;

    Result<bool> putServer(const ServerEntry& server, std::uint32_t ttlMs) override;
    Result<void> removeServer(const std::string& serverId) override;
    Result<void> putRoom(const RoomEntry& room, std::uint32_t ttlMs) override;
    Result<void> removeRoom(const std::string& serverId, const std::string& roomKey) override;
    Result<Snapshot> snapshot() override;
    std::uint64_t commands() const override;

private:
    struct Server {
        ServerEntry entry;
        Clock::time_point expires;
        std::map<std::string, RoomEntry> rooms; ///< by key
    };
    void dropExpired(Clock::time_point now);

    mutable std::mutex _mutex;
    std::map<std::string, Server> _servers;
    std::uint64_t _commands = 0;
};

} // namespace zd::directory
