#include "ArenaLoad.h"

#include "LoadClient.h"

#include "arena-server/EnetServer.h"
#include "platform/core/Log.h"
#include "platform/net/Client.h"

#include <memory>
#include <random>
#include <thread>

namespace zd::net::bench {
namespace {

using Clock = std::chrono::steady_clock;

void clientThread(const LoadConfig& config, int firstRoom, int endRoom, std::uint16_t port, PhaseControl& control,
                  Tally& tally) {
    LoadClients clients;
    for (int r = firstRoom; r < endRoom; ++r)
        for (int i = 0; i < 4; ++i)
            clients.push_back(std::make_unique<LoadClient>(port, config.sendRate, control.phase, tally.latencyUs));
    if (!seatInRooms(clients, "bench-", firstRoom)) {
        ++control.failed;
        return;
    }

    std::mt19937 random(static_cast<unsigned>(firstRoom));
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / config.callsPerSecond));
    for (auto& c : clients) c->nextCall = Clock::now() + std::chrono::microseconds(random() % 1'000'000);
    ++control.ready;

    driveClients(
        control, clients, tally,
        [&](std::unique_ptr<LoadClient>& c, Clock::time_point now, bool sending) {
            c->client.service();
            if (sending && now >= c->nextCall) {
                c->nextCall += period;
                c->sendTimedCall();
            }
        },
        [](std::unique_ptr<LoadClient>& c) { return c->client.traffic(); });
    for (auto& c : clients) c->client.disconnect();
    serviceUntil(clients, [](LoadClient& c) { return !c.client.isConnected(); });
}

} // namespace

LoadResult runArenaLoad(const LoadConfig& config) {
    log::setQuiet(true);
    server::ServerOptions options;
    options.bindHost = "127.0.0.1";
    options.port = 0;
    options.maxPeers = 4095;
    options.maxRooms = 4000;
    // Every load client comes from 127.0.0.1, so the per-address limits would stop the run.
    options.peersPerAddress = 4095;
    options.connectsPerSecond = 1e6;
    options.connectBurst = 1e6;
    options.roomsPerMinute = 1e6;
    server::EnetServer server(options, {});
    LoadResult result;
    if (auto started = server.start(); !started) {
        result.error = started.error();
        return result;
    }
    std::atomic<bool> stop{false};
    std::thread serverThread([&] { server.run(stop); });

    runClientThreads(config, server.port(), serverThread.native_handle(), clientThread, result);
    stop = true;
    serverThread.join();
    return result;
}

} // namespace zd::net::bench
