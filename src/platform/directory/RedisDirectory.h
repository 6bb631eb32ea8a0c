// The directory in Redis, shared by every room server and lobby that names the same Redis.
// Keys, under a prefix:
//   servers          set of live server ids (stale ids are dropped by readers)
//   server:ID        the server's entry, expiring unless renewed
//   rooms:ID         hash of the server's rooms by key, expiring with the server
// A lost connection is retried on the next call, so a restarted Redis is picked up again
// without restarting anything.
#pragma once

#include "platform/directory/Directory.h"
#include "platform/directory/RedisAddress.h"

#include <mutex>

struct redisContext;

namespace zd::directory {

class RedisDirectory final : public Directory {
public:
    explicit RedisDirectory(RedisAddress address, std::string prefix = "zd:");
    ~RedisDirectory() override;
    RedisDirectory(const RedisDirectory&) = delete;
    RedisDirectory& operator=(const RedisDirectory&) = delete;

    Result<bool> putServer(const ServerEntry& server, std::uint32_t ttlMs) override;
    Result<void> removeServer(const std::string& serverId) override;
    Result<void> putRoom(const RoomEntry& room, std::uint32_t ttlMs) override;
    Result<void> removeRoom(const std::string& serverId, const std::string& roomKey) override;
    Result<Snapshot> snapshot() override;
    std::uint64_t commands() const override;

    /// Times a connection was made (the first one included).
    std::uint64_t connects() const;

private:
    Result<void> ensure();
    void drop();
    /// Sends the commands as one pipeline; the replies are checked for errors.
    Result<void> run(std::initializer_list<std::vector<std::string>> commands);

    RedisAddress _address;
    std::string _prefix;
    mutable std::mutex _mutex;
    redisContext* _ctx = nullptr;
    std::uint64_t _commands = 0;
    std::uint64_t _connects = 0;
};

} // namespace zd::directory
