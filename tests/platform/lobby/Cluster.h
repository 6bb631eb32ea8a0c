// A lobby set-up on loopback, started by the test itself: its own redis-server, room
// servers registered in it, and a lobby, sharing a ticket secret from a temporary file.
// Players drive matchmaking the way the arena does.
#pragma once

#include "RedisProcess.h"
#include "ServerProcess.h"
#include "TestClient.h"

#include "platform/directory/RedisDirectory.h"

#include <memory>
#include <string>
#include <vector>

namespace zd::net::test {

inline constexpr const char* kClusterSecret = "cluster-test-secret-0123456789";

class Cluster {
public:
    /// One room server per region given.
    explicit Cluster(const std::vector<std::string>& regions);

    /// Empty when everything started; otherwise what did not.
    std::string problem() const;
    ServerProcess& server(std::size_t i) { return *_servers.at(i); }
    std::size_t serverCount() const { return _servers.size(); }
    std::uint16_t lobbyPort() const { return _lobby ? _lobby->port() : 0; }
    RedisProcess& redis() { return _redis; }
    /// The directory as the lobby reads it.
    directory::RedisDirectory& directory() { return *_directory; }
    /// Server id by "127.0.0.1:PORT".
    std::string idOf(std::uint16_t serverPort);
    /// Waits until the directory lists `n` servers.
    bool waitForServers(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    RedisProcess _redis;
    std::string _secretFile;
    std::vector<std::unique_ptr<ServerProcess>> _servers;
    std::unique_ptr<ServerProcess> _lobby;
    std::unique_ptr<directory::RedisDirectory> _directory;
};

/// A player that matchmakes as the arena does: lobby "Arena", a random room, or a new one.
class ArenaPlayer : public TestClient {
public:
    ArenaPlayer(std::uint16_t lobbyPort, std::string nickname, std::string region = {});
    /// Connects (again) and matchmakes until in a room.
    void play();
    bool inRoom() const { return client.inRoom(); }
    /// "127.0.0.1:PORT" of the room server it is on.
    std::string serverAddress() const { return client.roomServer(); }

    void onConnectedToMaster() override;
    void onJoinedLobby() override;
    void onJoinRandomFailed(std::int16_t code, const std::string& message) override;
    void onCreateRoomFailed(std::int16_t code, const std::string& message) override;
};

} // namespace zd::net::test
