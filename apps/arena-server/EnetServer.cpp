#include "EnetServer.h"

#include "platform/core/Log.h"
#include "platform/net/EnetRuntime.h"

#include <enet/enet.h>
#include <enet/time.h>
#include <fmt/format.h>

#include <cstring>

namespace zd::server {

using namespace zd::net;

namespace {

// ENet's intercept hook carries no user pointer; the loop runs on one thread, so this does.
thread_local EnetServer* tServing = nullptr;

PeerId idOf(ENetPeer* peer) { return static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(peer->data)); }

std::string addressText(const ENetAddress& a) {
    char ip[64] = "?";
    enet_address_get_host_ip(&a, ip, sizeof ip);
    return fmt::format("{}:{}", ip, a.port);
}

std::size_t queuedBytes(ENetPeer* peer) {
    std::size_t total = 0;
    for (ENetList* list : {&peer->outgoingCommands, &peer->sentReliableCommands})
        for (ENetListIterator it = enet_list_begin(list); it != enet_list_end(list); it = enet_list_next(it))
            total += reinterpret_cast<ENetOutgoingCommand*>(it)->fragmentLength;
    return total;
}

} // namespace

int interceptDatagram(ENetHost* host, ENetEvent*) {
    EnetServer* self = tServing;
    if (!self || host->receivedDataLength < sizeof(enet_uint16)) return 0;
    enet_uint16 peerId;
    std::memcpy(&peerId, host->receivedData, sizeof peerId);
    peerId = ENET_NET_TO_HOST_16(peerId) & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    // Only a connection request is addressed to no peer yet.
    if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID) return 0;
    std::uint64_t now = self->nowMs();
    if (self->_connects.allow(host->receivedAddress.host, now)) return 0;
    ++self->_refusedConnects;
    if (now - self->_lastConnectLogMs > 1000) {
        self->_lastConnectLogMs = now;
        log::warning("refused connection attempts from {} (over {}/s, {} refused so far)",
                     addressText(host->receivedAddress), self->_options.connectsPerSecond, self->_refusedConnects);
    }
    return 1; // swallowed
}

EnetServer::EnetServer(ServerOptions options, ServerCore::StatusSink status)
    : _options(options), _status(status), _core(std::move(options), *this, std::move(status)),
      _connects(_options.connectsPerSecond, _options.connectBurst) {}

EnetServer::~EnetServer() {
    if (_host) enet_host_destroy(_host);
}

std::uint64_t EnetServer::nowMs() const {
    // Starts at one second so that 0 can mean "never" in the room logic.
    return 1000 + static_cast<std::uint64_t>(
                      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _epoch)
                          .count());
}

Result<void> EnetServer::start() {
    if (!ensureEnet()) return Error{"ENet could not be initialised"};
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, _options.bindHost.c_str()) != 0)
        return Error{fmt::format("'{}' is not an IP address to listen on", _options.bindHost)};
    address.port = _options.port;
    _host = enet_host_create(&address, _options.maxPeers, kChannelCount, 0, 0);
    if (!_host) return Error{fmt::format("could not listen on {}:{} (port in use?)", _options.bindHost, _options.port)};
    _host->maximumPacketSize = kMaxPacketBytes;
    _host->maximumWaitingData = kMaxQueuedBytes;
    _host->duplicatePeers = _options.peersPerAddress;
    _host->intercept = interceptDatagram;
    ENetAddress bound{};
    enet_socket_get_address(_host->socket, &bound);
    _port = bound.port;
    return {};
}

void EnetServer::run(const std::atomic<bool>& stopFlag) {
    while (!stopFlag.load(std::memory_order_relaxed)) poll(10);
    stop();
}

void EnetServer::poll(std::uint32_t waitMs) {
    if (!_host) return;
    tServing = this;
    ENetEvent ev;
    _core.setTime(nowMs());
    int got = enet_host_service(_host, &ev, waitMs);
    // Drain what has arrived, in bounded rounds so the timers still run under load.
    for (int round = 0; got > 0 && round < 64; ++round) {
        do {
            handle(ev);
        } while (enet_host_check_events(_host, &ev) > 0);
        _core.setTime(nowMs());
        got = enet_host_service(_host, &ev, 0);
    }
    if (got > 0) handle(ev);
    std::uint64_t now = nowMs();
    if (now >= _nextTickMs) {
        _nextTickMs = now + 50;
        _core.setTime(now);
        _core.tick();
        checkPeers();
    }
    enet_host_flush(_host);
    tServing = nullptr;
}

void EnetServer::handle(ENetEvent& ev) {
    switch (ev.type) {
    case ENET_EVENT_TYPE_CONNECT: {
        std::string from = addressText(ev.peer->address);
        if (ev.data != kProtocolMagic) {
            if (_status) _status(fmt::format("refused peer {}: not an arena client", from));
            enet_peer_disconnect_now(ev.peer, static_cast<std::uint32_t>(DisconnectReason::ProtocolMismatch));
            return;
        }
        PeerId id = _nextPeer++;
        ev.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
        // Our own silence check drops a quiet peer precisely; ENet's time-out is only the backstop.
        enet_peer_timeout(ev.peer, 0, 10'000, 10'000);
        enet_peer_ping_interval(ev.peer, 250);
        _peers[id] = ev.peer;
        _core.onConnect(id, std::move(from));
        break;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
        PeerId id = idOf(ev.peer);
        ev.peer->data = nullptr;
        if (!id || !_peers.erase(id)) return;
        _core.onDisconnect(id, ev.data == 0 ? 10'000 : 0);
        break;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
        PeerId id = idOf(ev.peer);
        if (id) _core.onMessage(id, ev.channelID, {ev.packet->data, ev.packet->dataLength});
        enet_packet_destroy(ev.packet);
        break;
    }
    case ENET_EVENT_TYPE_NONE: break;
    }
}

void EnetServer::checkPeers() {
    enet_uint32 now = enet_time_get();
    std::vector<std::pair<PeerId, std::uint32_t>> silent;
    std::vector<PeerId> stalled;
    for (auto& [id, peer] : _peers) {
        if (peer->state != ENET_PEER_STATE_CONNECTED) continue;
        std::uint32_t quiet = ENET_TIME_DIFFERENCE(now, peer->lastReceiveTime);
        if (quiet > _core.silenceLimitMs(id))
            silent.emplace_back(id, quiet);
        else if (queuedBytes(peer) > kMaxQueuedBytes)
            stalled.push_back(id);
    }
    for (auto [id, quiet] : silent)
        dropNow(id, DisconnectReason::ServerTimeout, quiet, fmt::format("silent for {} ms", quiet));
    for (PeerId id : stalled) dropNow(id, DisconnectReason::Kicked, 0, "over 1 MiB waiting to be sent");
}

void EnetServer::dropNow(PeerId id, DisconnectReason reason, std::uint32_t silentForMs, std::string_view why) {
    auto it = _peers.find(id);
    if (it == _peers.end()) return;
    ENetPeer* peer = it->second;
    if (_status) _status(fmt::format("dropped peer {}: {}", addressText(peer->address), why));
    peer->data = nullptr;
    // Tells the client why if it can still hear us; no event follows a disconnect_now.
    enet_peer_disconnect_now(peer, static_cast<std::uint32_t>(reason));
    _peers.erase(it);
    _core.setTime(nowMs());
    _core.onDisconnect(id, silentForMs);
}

void EnetServer::send(PeerId id, std::uint8_t channel, std::span<const std::uint8_t> bytes) {
    sendMany({&id, 1}, channel, bytes);
}

void EnetServer::sendMany(std::span<const PeerId> ids, std::uint8_t channel, std::span<const std::uint8_t> bytes) {
    std::uint32_t flags = channel == kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (!packet) return;
    for (PeerId id : ids) {
        auto it = _peers.find(id);
        if (it != _peers.end()) enet_peer_send(it->second, channel, packet);
    }
    // Nobody took it (all peers gone): ENet frees a packet only once it was queued somewhere.
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

void EnetServer::disconnect(PeerId id, DisconnectReason reason) {
    auto it = _peers.find(id);
    if (it == _peers.end()) return;
    it->second->data = nullptr;
    enet_peer_disconnect_later(it->second, static_cast<std::uint32_t>(reason));
    _peers.erase(it);
}

void EnetServer::stop() {
    if (!_host) return;
    _core.shutdown();
    // Give the goodbyes a moment to leave and be acknowledged.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    auto anyLeft = [this] {
        for (std::size_t i = 0; i < _host->peerCount; ++i)
            if (_host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) return true;
        return false;
    };
    ENetEvent ev;
    enet_host_flush(_host);
    while (std::chrono::steady_clock::now() < until && anyLeft()) {
        if (enet_host_service(_host, &ev, 5) > 0 && ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    }
    enet_host_destroy(_host);
    _host = nullptr;
}

} // namespace zd::server
