#include "LoadClient.h"

#include <thread>

namespace zd::net::bench {

LoadClient::LoadClient(std::uint16_t port, int sendRate, std::atomic<Phase>& phase,
                       std::vector<std::int32_t>& latencies)
    : _phase(phase), _latencies(latencies) {
    client.settings().port = port;
    client.settings().timeoutMs = 10'000;
    client.setSendRate(sendRate);
    client.setObjectFactory(this);
}

void LoadClient::onInstantiate(NetworkView& view, const Instantiation&) {
    _states.push_back(std::make_unique<CarState>());
    view.addObserved(_states.back().get());
    view.onCall("receiveDamageRPC", [this](const ValueList& args, const MessageInfo&) {
        if (_phase.load(std::memory_order_relaxed) == Phase::Measure && args.size() == 3)
            _latencies.push_back(nowMicros() - args[2].getOr(0));
    });
}

void LoadClient::sendTimedCall() {
    card->call("receiveDamageRPC", CallTarget::Others,
               {Value(1.0f), Value(client.localActorNumber()), Value(nowMicros())});
}

bool serviceUntil(LoadClients& clients, const std::function<bool(LoadClient&)>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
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

bool seatInRooms(LoadClients& clients, const std::string& prefix, int firstRoom) {
    for (auto& c : clients) (void)c->client.connectUsingSettings();
    bool ok = serviceUntil(clients, [](LoadClient& c) { return c.client.isConnectedAndReady(); });
    auto roomOf = [&](std::size_t i) { return prefix + std::to_string(firstRoom + static_cast<int>(i / 4)); };
    RoomOptions options{4, true, true, 4000, 5000};
    for (std::size_t i = 0; ok && i < clients.size(); i += 4) {
        clients[i]->master = true;
        clients[i]->client.createRoom(roomOf(i), options);
    }
    ok = ok && serviceUntil(clients, [](LoadClient& c) { return !c.master || c.client.inRoom(); });
    for (std::size_t i = 0; ok && i < clients.size(); ++i)
        if (i % 4) clients[i]->client.joinRoom(roomOf(i));
    ok = ok && serviceUntil(clients, [](LoadClient& c) { return c.client.inRoom(); });
    if (!ok) return false;
    for (auto& c : clients) {
        if (c->master) c->client.instantiateRoomObject("ResponsibleBotCard", {}, {});
        c->card = c->client.instantiate("ResponsibleCard", {}, {});
    }
    return true;
}

} // namespace zd::net::bench
