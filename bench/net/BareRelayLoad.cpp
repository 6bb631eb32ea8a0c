// The yardstick: a relay that knows nothing of rooms or messages. Each client says its
// group when it connects; every packet is forwarded as is to the group's other three.
#include "ArenaLoad.h"

#include "CarState.h"

#include "platform/net/EnetRuntime.h"
#include "platform/net/MessageCodec.h"
#include "platform/net/StreamCodec.h"

#include <array>
#include <cstring>
#include <enet/enet.h>
#include <random>
#include <thread>
#include <unordered_map>

namespace zd::net::bench {
namespace {

using Clock = std::chrono::steady_clock;

void relayLoop(ENetHost* host, const std::atomic<bool>& stop) {
    std::unordered_map<std::uint32_t, std::array<ENetPeer*, 4>> groups;
    auto handle = [&](ENetEvent& ev) {
        if (ev.type == ENET_EVENT_TYPE_CONNECT) {
            groups[ev.data / 4][ev.data % 4] = ev.peer;
            ev.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(ev.data + 1));
            enet_peer_timeout(ev.peer, 0, 10'000, 10'000);
        } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
            auto tag = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(ev.peer->data)) - 1;
            for (ENetPeer* p : groups[tag / 4])
                if (p && p != ev.peer) enet_peer_send(p, ev.channelID, ev.packet);
            if (ev.packet->referenceCount == 0) enet_packet_destroy(ev.packet);
        }
    };
    // The same loop shape as the arena server's, so only the work per message differs.
    ENetEvent ev;
    while (!stop.load(std::memory_order_relaxed)) {
        int got = enet_host_service(host, &ev, 10);
        for (int round = 0; got > 0 && round < 64; ++round) {
            do {
                handle(ev);
            } while (enet_host_check_events(host, &ev) > 0);
            got = enet_host_service(host, &ev, 0);
        }
        if (got > 0) handle(ev);
        enet_host_flush(host);
    }
}

struct BareClient {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool connected = false;
    bool master = false; ///< also streams the robot
    Clock::time_point nextStream, nextCall;
    TrafficStats traffic() const {
        return {host->totalReceivedData, host->totalSentData, host->totalReceivedPackets, host->totalSentPackets};
    }
};

void service(BareClient& c, std::atomic<Phase>& phase, std::vector<std::int32_t>& latencies) {
    ENetEvent ev;
    while (enet_host_service(c.host, &ev, 0) > 0) {
        if (ev.type == ENET_EVENT_TYPE_CONNECT) c.connected = true;
        if (ev.type != ENET_EVENT_TYPE_RECEIVE) continue;
        if (ev.channelID == kReliableChannel && phase.load(std::memory_order_relaxed) == Phase::Measure &&
            ev.packet->dataLength >= 4) {
            std::int32_t sent;
            std::memcpy(&sent, ev.packet->data + ev.packet->dataLength - 4, 4);
            latencies.push_back(nowMicros() - sent);
        }
        enet_packet_destroy(ev.packet);
    }
}

void send(BareClient& c, std::uint8_t channel, const std::vector<std::uint8_t>& bytes) {
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), channel == kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (enet_peer_send(c.peer, channel, p) != 0) enet_packet_destroy(p);
}

void clientThread(const LoadConfig& config, int firstRoom, int endRoom, std::uint16_t port, PhaseControl& control,
                  Tally& tally) {
    // The very bytes our client sends: one car update (a delta, as most are) and one timed call.
    StreamWriter state;
    CarState car;
    StreamEncoder encoder;
    car.onStreamWrite(state);
    (void)encoder.encode(state.bytes(), 0); // the base
    state.clear();
    car.onStreamWrite(state);
    const auto streamBytes = encode(msg::Stream{1001, encoder.encode(state.bytes(), 0.05).payload});
    auto callBytes = encode(msg::Call{1001, CallTarget::Others, "receiveDamageRPC", {Value(1.0f), Value(1), Value(0)}});

    std::vector<BareClient> clients;
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    for (int r = firstRoom; r < endRoom; ++r)
        for (int i = 0; i < 4; ++i) {
            BareClient c;
            c.host = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
            c.peer = enet_host_connect(c.host, &address, kChannelCount, static_cast<std::uint32_t>(r * 4 + i));
            c.master = i == 0;
            clients.push_back(c);
        }
    auto until = Clock::now() + std::chrono::seconds(30);
    bool all = false;
    while (!all && Clock::now() < until) {
        all = true;
        for (auto& c : clients) {
            service(c, control.phase, tally.latencyUs);
            all = all && c.connected;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (!all) {
        ++control.failed;
        return;
    }
    std::mt19937 random(static_cast<unsigned>(firstRoom));
    auto streamPeriod = std::chrono::microseconds(1'000'000 / config.sendRate);
    auto callPeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / config.callsPerSecond));
    for (auto& c : clients) {
        c.nextStream = Clock::now() + std::chrono::microseconds(random() % 50'000);
        c.nextCall = Clock::now() + std::chrono::microseconds(random() % 1'000'000);
    }
    ++control.ready;

    driveClients(
        control, clients, tally,
        [&](BareClient& c, Clock::time_point now, bool sending) {
            service(c, control.phase, tally.latencyUs);
            if (!sending) return;
            if (now >= c.nextStream) {
                c.nextStream = std::max(c.nextStream + streamPeriod, now);
                send(c, kStreamChannel, streamBytes);
                if (c.master) send(c, kStreamChannel, streamBytes); // the robot
            }
            if (now >= c.nextCall) {
                c.nextCall += callPeriod;
                std::int32_t sent = nowMicros();
                std::memcpy(callBytes.data() + callBytes.size() - 4, &sent, 4);
                send(c, kReliableChannel, callBytes);
            }
            enet_host_flush(c.host);
        },
        [](BareClient& c) { return c.traffic(); });
    for (auto& c : clients) {
        enet_peer_disconnect_now(c.peer, 0);
        enet_host_destroy(c.host);
    }
}

} // namespace

LoadResult runBareRelayLoad(const LoadConfig& config) {
    LoadResult result;
    ensureEnet();
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = 0;
    ENetHost* host = enet_host_create(&address, 4095, kChannelCount, 0, 0);
    if (!host) {
        result.error = "could not open the relay's socket";
        return result;
    }
    ENetAddress bound{};
    enet_socket_get_address(host->socket, &bound);
    std::atomic<bool> stop{false};
    std::thread relay([&] { relayLoop(host, stop); });

    runClientThreads(config, bound.port, relay.native_handle(), clientThread, result);
    stop = true;
    relay.join();
    enet_host_destroy(host);
    return result;
}

} // namespace zd::net::bench
