#include "arena/ArenaConnection.h"

#include <memory>

namespace ZantorGames {

namespace {
struct Server {
    std::string host = "127.0.0.1";
    std::uint16_t port = zd::net::kDefaultPort;
};
Server& server() {
    static Server s;
    return s;
}
} // namespace

void ArenaConnection::configure(zd::net::Client& client) {
    auto& s = client.settings();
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
    configure(shared());
}

} // namespace ZantorGames
