// Which of several lobbies (one a region) is nearest: connects to each at once and times
// the handshake, which also tells each one's region. Blocks for at most the time-out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zd::net {

struct ServerAddress {
    std::string host;
    std::uint16_t port = 0;
};

struct ProbeResult {
    ServerAddress address;
    bool reached = false;
    std::uint32_t handshakeMs = 0; ///< connect to welcome: two round trips
    std::string region;
};

std::vector<ProbeResult> probeServers(const std::vector<ServerAddress>& servers, std::uint32_t timeoutMs);
/// The reached one with the quickest handshake; the first when none was reached.
std::size_t nearest(const std::vector<ProbeResult>& results);

} // namespace zd::net
