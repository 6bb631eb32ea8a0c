/*
 * Times the handshakes of several servers side by side on one thread and picks the quickest.
 * probeServers starts every client first, then services the waiting ones in turn until each has
 * connected or dropped or the time is up. Results stay in the order of the given servers, so the
 * index from nearest fits both lists.
 */
#include "platform/net/LobbyProbe.h"

#include "platform/net/Client.h"

#include <chrono>
#include <memory>
#include <thread>

namespace zd::net {

std::vector<ProbeResult> probeServers(const std::vector<ServerAddress>& servers, std::uint32_t timeoutMs) {
    using Clock = std::chrono::steady_clock;
    std::vector<ProbeResult> results;
    std::vector<std::unique_ptr<Client>> clients;
    const auto start = Clock::now();
    for (const auto& a : servers) {
        ClientSettings settings;
        settings.host = a.host;
        settings.port = a.port;
        settings.connectTimeoutMs = timeoutMs;
        results.push_back({a, false, 0, {}});
        clients.push_back(std::make_unique<Client>(settings));
        // A client that can't start becomes null but keeps its slot, as clients[i] and results[i]
        // must describe the same server.
        if (!clients.back()->connectUsingSettings()) clients.back().reset();
    }
    const auto until = start + std::chrono::milliseconds(timeoutMs);
    std::size_t waiting = 0;
    // The check comes last, so even a time-out of 0 services each client once.
    do {
        waiting = 0;
        for (std::size_t i = 0; i < clients.size(); ++i) {
            if (!clients[i] || results[i].reached) continue;
            clients[i]->service();
            if (clients[i]->isConnectedAndReady()) {
                results[i].reached = true;
                results[i].handshakeMs = static_cast<std::uint32_t>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
                results[i].region = clients[i]->serverRegion();
                clients[i]->disconnect();
                // The loop skips a reached client from now on, so this is its last service() after
                // the disconnect.
                clients[i]->service();
            } else if (clients[i]->state() != ClientState::Disconnected) {
                ++waiting;
            }
        }
        if (waiting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (waiting && Clock::now() < until);
    return results;
}

std::size_t nearest(const std::vector<ProbeResult>& results) {
    std::size_t best = 0;
    bool found = false;
    for (std::size_t i = 0; i < results.size(); ++i)
        if (results[i].reached && (!found || results[i].handshakeMs < results[best].handshakeMs)) {
            best = i;
            found = true;
        }
    // An empty list also gives 0, which is then no valid index.
    return best;
}

} // namespace zd::net
