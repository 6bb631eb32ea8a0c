/*
 * Keeps the process's choice of arena server and copies it into a client's settings. setServer and
 * setLobbies write one shared Server record and configure reads it, so a choice takes effect for a
 * client when configure next runs on it. setServer does that for the shared client at once,
 * whereas setLobbies leaves it to a later call.
 */
#include "arena/ArenaConnection.h"

#include "platform/core/Log.h"

#include <memory>

namespace ZantorGames {

namespace {
struct Server {
    std::string host = "127.0.0.1";
    std::uint16_t port = zd::net::kDefaultPort;
    std::vector<zd::net::ServerAddress> lobbies; ///< to choose the nearest of, once
    std::string region;
};

/// How long the first arena connection may spend finding the nearest lobby.
constexpr std::uint32_t kProbeMs = 1000;
Server& server() {
    static Server s;
    return s;
}
} // namespace

void ArenaConnection::configure(zd::net::Client& client) {
    if (server().lobbies.size() > 1 && server().region.empty()) {
        auto results = zd::net::probeServers(server().lobbies, kProbeMs);
        const auto& best = results[zd::net::nearest(results)];
        zd::log::info("arena: nearest lobby {}:{} ({} ms, region '{}')", best.address.host, best.address.port,
                      best.handshakeMs, best.region);
        server().host = best.address.host;
        server().port = best.address.port;
        server().region = best.region;
        // Emptying the list is what limits the probe to one run, even when the chosen lobby
        // reports an empty region.
        server().lobbies.clear();
    }
    auto& s = client.settings();
    s.region = server().region;
    s.host = server().host;
    s.port = server().port;
    s.connectTimeoutMs = kConnectTimeoutMs;
    s.timeoutMs = kSilenceTimeoutMs;
    client.setSendRate(kSendRate);
}

zd::net::Client& ArenaConnection::shared() {
    static std::unique_ptr<zd::net::Client> client = [] {
        auto c = std::make_unique<zd::net::Client>();
        configure(*c);
        return c;
    }();
    return *client;
}

void ArenaConnection::setServer(const std::string& host, std::uint16_t port) {
    server().host = host;
    server().port = port;
    // Without the lobbies, configure cannot probe and replace the address just given.
    server().lobbies.clear();
    server().region.clear();
    configure(shared());
}

void ArenaConnection::setLobbies(std::vector<zd::net::ServerAddress> lobbies, std::string region) {
    // The first lobby is the address used when configure does not probe, as with a single entry or
    // a given region. An empty list leaves host and port alone.
    if (!lobbies.empty()) {
        server().host = lobbies.front().host;
        server().port = lobbies.front().port;
    }
    server().lobbies = std::move(lobbies);
    server().region = std::move(region);
}

} // namespace ZantorGames
