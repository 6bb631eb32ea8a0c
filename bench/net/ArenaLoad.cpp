#include "ArenaLoad.h"

#include "CarState.h"

#include "arena-server/EnetServer.h"
#include "platform/core/Log.h"
#include "platform/net/Client.h"

#include <memory>
#include <random>
#include <thread>

namespace zd::net::bench {
namespace {

using Clock = std::chrono::steady_clock;

/// One arena client: streams what it controls, reads the rest, times the calls it gets.
class LoadClient : public ClientListener, public ObjectFactory {
public:
    LoadClient(std::uint16_t port, int sendRate, std::atomic<Phase>& phase, std::vector<std::int32_t>& latencies)
        : _phase(phase), _latencies(latencies) {
        client.settings().port = port;
        client.settings().timeoutMs = 10'000;
        client.setSendRate(sendRate);
        client.setObjectFactory(this);
    }

    void onInstantiate(NetworkView& view, const Instantiation&) override {
        _states.push_back(std::make_unique<CarState>());
        view.addObserved(_states.back().get());
        view.onCall("receiveDamageRPC", [this](const ValueList& args, const MessageInfo&) {
            if (_phase.load(std::memory_order_relaxed) == Phase::Measure && args.size() == 3)
                _latencies.push_back(nowMicros() - args[2].getOr(0));
        });
    }

    Client client;
    bool master = false;
    std::shared_ptr<NetworkView> card;
    Clock::time_point nextCall;

private:
    std::atomic<Phase>& _phase;
    std::vector<std::int32_t>& _latencies;
    std::vector<std::unique_ptr<CarState>> _states;
};

using Clients = std::vector<std::unique_ptr<LoadClient>>;

bool serviceUntil(Clients& clients, const std::function<bool(LoadClient&)>& done) {
    auto until = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < until) {
        bool all = true;
        for (auto& c : clients) {
            c->client.service();
            all = all && done(*c);
        }
        if (all) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
}

void clientThread(const LoadConfig& config, int firstRoom, int endRoom, std::uint16_t port, PhaseControl& control,
                  Tally& tally) {
    Clients clients;
    for (int r = firstRoom; r < endRoom; ++r)
        for (int i = 0; i < 4; ++i) {
            clients.push_back(std::make_unique<LoadClient>(port, config.sendRate, control.phase, tally.latencyUs));
            clients.back()->master = i == 0;
        }
    for (auto& c : clients) (void)c->client.connectUsingSettings();
    bool ok = serviceUntil(clients, [](LoadClient& c) { return c.client.isConnectedAndReady(); });

    RoomOptions options{4, true, true, 4000, 5000};
    for (std::size_t i = 0; ok && i < clients.size(); i += 4)
        clients[i]->client.createRoom("bench-" + std::to_string(firstRoom + static_cast<int>(i / 4)), options);
    ok = ok && serviceUntil(clients, [](LoadClient& c) { return !c.master || c.client.inRoom(); });
    for (std::size_t i = 0; ok && i < clients.size(); ++i)
        if (i % 4) clients[i]->client.joinRoom("bench-" + std::to_string(firstRoom + static_cast<int>(i / 4)));
    ok = ok && serviceUntil(clients, [](LoadClient& c) { return c.client.inRoom(); });
    if (!ok) {
        ++control.failed;
        return;
    }

    std::mt19937 random(static_cast<unsigned>(firstRoom));
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / config.callsPerSecond));
    for (std::size_t i = 0; i < clients.size(); ++i) {
        LoadClient& c = *clients[i];
        if (i % 4 == 0) c.client.instantiateRoomObject("ResponsibleBotCard", {}, {});
        c.card = c.client.instantiate("ResponsibleCard", {}, {});
        c.nextCall = Clock::now() + std::chrono::microseconds(random() % 1'000'000);
    }
    ++control.ready;

    driveClients(
        control, clients, tally,
        [&](std::unique_ptr<LoadClient>& c, Clock::time_point now, bool sending) {
            c->client.service();
            if (sending && now >= c->nextCall) {
                c->nextCall += period;
                c->card->call("receiveDamageRPC", CallTarget::Others,
                              {Value(1.0f), Value(c->client.localActorNumber()), Value(nowMicros())});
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
