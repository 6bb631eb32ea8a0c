/*
 * Starts the processes in dependency order and then drives players against them through client
 * callbacks. The Redis process comes first because its folder holds the secret file and its
 * address goes to the room servers and the lobby. A failed start throws nothing: the constructor
 * stops or carries on, and problem() tells afterwards what is missing, so it is to be asked before
 * the other members are used. ArenaPlayer is a chain of callbacks in which each answer triggers
 * the next request until a room is joined.
 */
#include "Cluster.h"

#include <fmt/format.h>

#include <fstream>
#include <thread>

namespace zd::net::test {

// When Redis does not start, this returns with no servers and with _lobby and _directory null.
// lobbyPort() then gives 0, but directory(), waitForServers() and idOf() would dereference null.
Cluster::Cluster(const std::vector<std::string>& regions) {
    if (!_redis.problem().empty()) return;
    _secretFile = _redis.folder() + "/ticket-secret";
    std::ofstream(_secretFile) << kClusterSecret << "\n";
    for (const auto& region : regions) {
        _servers.push_back(std::make_unique<ServerProcess>(std::vector<std::string>{
            "--redis", _redis.address(), "--ticket-secret-file", _secretFile, "--region", region,
            "--directory-ttl-ms", "2000", "--connect-rate", "5000", "--connect-burst", "5000", "--peers-per-address",
            "4000", "--max-peers", "1000"}));
    }
    _lobby = std::make_unique<ServerProcess>(
        ZD_ARENA_LOBBY_PATH,
        std::vector<std::string>{"--port", "0", "--bind", "127.0.0.1", "--redis", "unix:" + _redis.socketPath(),
                                 "--ticket-secret-file", _secretFile, "--refresh-ms", "50", "--stale-ms", "2000",
                                 "--message-rate", "200", "--rooms-per-minute", "100000"},
        "listening on ");
    _directory = std::make_unique<directory::RedisDirectory>(*directory::parseRedisAddress(_redis.address()));
    // Ready once the lobby itself has read every server from the directory.
    if (waitForServers(regions.size()) && _lobby->port())
        _lobby->waitForLine(fmt::format("directory lists {} room servers", regions.size()));
}

std::string Cluster::problem() const {
    if (!_redis.problem().empty()) return _redis.problem();
    for (const auto& s : _servers)
        if (!s->port()) return "a room server did not start";
    if (!lobbyPort()) return "the lobby did not start";
    return {};
}

// Polls at least once, even with a zero timeout, and wants exactly `n` servers, so it can also
// wait for a count to drop. A failed snapshot counts as not yet.
bool Cluster::waitForServers(std::size_t n, std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    do {
        if (auto snap = _directory->snapshot(); snap && snap->servers.size() == n) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

// Gives an empty id both when the directory cannot be read and when no server has that port.
std::string Cluster::idOf(std::uint16_t serverPort) {
    auto snap = _directory->snapshot();
    if (!snap) return {};
    for (const auto& s : snap->servers)
        if (s.address == "127.0.0.1:" + std::to_string(serverPort)) return s.id;
    return {};
}

ArenaPlayer::ArenaPlayer(std::uint16_t lobbyPort, std::string nickname, std::string region)
    : TestClient(lobbyPort, std::move(nickname)) {
    client.settings().region = std::move(region);
}

void ArenaPlayer::play() { (void)client.connectUsingSettings(); }

void ArenaPlayer::onConnectedToMaster() {
    TestClient::onConnectedToMaster();
    client.joinLobby("Arena");
}

void ArenaPlayer::onJoinedLobby() {
    TestClient::onJoinedLobby();
    client.joinRandomRoom();
}

void ArenaPlayer::onJoinRandomFailed(std::int16_t code, const std::string& message) {
    TestClient::onJoinRandomFailed(code, message);
    client.createRoom("", arenaRoom());
}

// Goes back to a random join, so a failed creation and a failed random join keep alternating until
// one succeeds.
void ArenaPlayer::onCreateRoomFailed(std::int16_t code, const std::string& message) {
    TestClient::onCreateRoomFailed(code, message);
    client.joinRandomRoom();
}

} // namespace zd::net::test
