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
    if (!self->_connects.allow(host->receivedAddress.host, now)) {
        ++self->_refusedConnects;
        if (now - self->_lastConnectLogMs > 1000) {
            self->_lastConnectLogMs = now;
            log::warning("refused connection attempts from {} (over {}/s, {} refused so far)",
                         addressText(host->receivedAddress), self->_options.connectsPerSecond,
                         self->_refusedConnects);
        }
        return 1; // swallowed
    }
    // New addresses (and a spoofed flood is nothing but new addresses) fill only their share of
    // the slots and half of the spare ones; the spare ones let a newcomer be told the server is full.
    // And only a few of them may be half-open at once: an honest handshake takes one round trip,
    // a forged one never ends and would hold its slot (and the service loop's time) until it expires.
    std::size_t spare = host->peerCount - std::min(host->peerCount, self->_options.maxPeers);
    bool known = self->_known.count(host->receivedAddress.host) > 0;
    std::size_t limit = known ? host->peerCount : self->freshSlots() + spare / 2;
    if (self->_busy >= limit || (!known && self->_opening >= self->halfOpenSlots())) {
        ++self->_refusedFull;
        return 1;
    }
    ++self->_busy;
    ++self->_opening;
    return 0;
}

EnetServer::EnetServer(ServerOptions options, ServerCore::StatusSink status)
    : _options(options), _status(status), _core(std::move(options), *this, std::move(status)),
      _connects(_options.connectsPerSecond, _options.connectBurst) {}

EnetServer::~EnetServer() {
    if (_host) enet_host_destroy(_host);
}

std::uint64_t EnetServer::nowMs() const { return msSince(_epoch); }

Result<void> EnetServer::start() {
    std::size_t spare = std::max<std::size_t>(8, _options.maxPeers / 8);
    auto host = openListeningHost(_options.bindHost, _options.port, _options.maxPeers + spare, _options.peersPerAddress);
    if (!host) return Error{host.error()};
    _host = host.value();
    _host->intercept = interceptDatagram;
    _slotState.assign(_host->peerCount, ENET_PEER_STATE_DISCONNECTED);
    _slotSince.assign(_host->peerCount, 0);
    _port = boundPort(*_host);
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
        checkSlots();
        _core.setTime(now);
        _core.tick();
        checkPeers();
    }
    sendWaitingUpdates();
    enet_host_flush(_host);
    tServing = nullptr;
}

void EnetServer::handle(ENetEvent& ev) {
    switch (ev.type) {
    case ENET_EVENT_TYPE_CONNECT:
        if (ev.data != kProtocolMagic) {
            if (_status) _status(fmt::format("refused peer {}: not an arena client", addressText(ev.peer->address)));
            enet_peer_disconnect_now(ev.peer, static_cast<std::uint32_t>(DisconnectReason::ProtocolMismatch));
            return;
        }
        onConnect(ev.peer);
        break;
    case ENET_EVENT_TYPE_DISCONNECT: {
        PeerId id = idOf(ev.peer);
        ev.peer->data = nullptr;
        _fresh.erase(id);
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

std::size_t EnetServer::freshSlots() const {
    auto reserved = static_cast<std::size_t>(static_cast<double>(_options.maxPeers) * _options.reservedSlotShare);
    return _options.maxPeers - std::min(reserved, _options.maxPeers);
}

std::size_t EnetServer::halfOpenSlots() const { return std::max<std::size_t>(32, _options.maxPeers / 16); }

std::uint32_t EnetServer::handshakeLimitMs() const {
    bool crowded = _busy * 4 > _options.maxPeers * 3;
    return crowded ? std::max<std::uint32_t>(1, _options.handshakeTimeoutMs / 4) : _options.handshakeTimeoutMs;
}

void EnetServer::onConnect(ENetPeer* peer) {
    std::string from = addressText(peer->address);
    bool known = _known.count(peer->address.host) > 0;
    if (_peers.size() >= _options.maxPeers || (!known && _fresh.size() >= freshSlots())) {
        ++_refusedFull;
        std::uint64_t now = nowMs();
        if (_status && now - _lastFullLogMs > 1000) {
            _lastFullLogMs = now;
            _status(fmt::format("refused peer {}: the server is full ({} of {} connected, {} refused so far)", from,
                                _peers.size(), _options.maxPeers, _refusedFull));
        }
        enet_peer_disconnect_now(peer, static_cast<std::uint32_t>(DisconnectReason::ServerFull));
        return;
    }
    PeerId id = _nextPeer++;
    peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
    // Our own silence check drops a quiet peer precisely; ENet's time-out is only the backstop.
    enet_peer_timeout(peer, 0, 10'000, 10'000);
    enet_peer_ping_interval(peer, 250);
    _peers[id] = peer;
    if (!known) _fresh.insert(id);
    _core.onConnect(id, std::move(from));
}

void EnetServer::checkSlots() {
    std::uint64_t now = nowMs();
    std::uint32_t limit = handshakeLimitMs();
    std::size_t busy = 0, opening = 0;
    for (std::size_t i = 0; i < _host->peerCount; ++i) {
        ENetPeer* peer = &_host->peers[i];
        if (peer->state != _slotState[i]) {
            _slotState[i] = peer->state;
            _slotSince[i] = now;
        }
        if (peer->state == ENET_PEER_STATE_DISCONNECTED) continue;
        ++busy;
        // A connected peer is ours to time out; any other state is a handshake or a goodbye
        // that should take a moment, and a spoofed address never finishes one.
        bool passing = peer->state != ENET_PEER_STATE_CONNECTED && peer->data == nullptr;
        if (passing && now - _slotSince[i] > limit) {
            enet_peer_reset(peer);
            --busy;
        } else if (passing && peer->state < ENET_PEER_STATE_CONNECTED) {
            ++opening;
        }
    }
    _busy = busy;
    _opening = opening;
    _core.setHelloLimitMs(limit);
}

bool EnetServer::isBehind(ENetPeer* peer, std::uint32_t now) const {
    // A live client answers the server's pings (every 250 ms) at once; one not heard from for
    // longer, or with its reliable window full, would only pile up state it will never use.
    return ENET_TIME_DIFFERENCE(now, peer->lastReceiveTime) > 400 || peer->reliableDataInTransit >= peer->windowSize;
}

void EnetServer::sendLatest(std::span<const PeerId> ids, std::int32_t key, std::span<const std::uint8_t> bytes) {
    enet_uint32 now = enet_time_get();
    ENetPacket* packet = nullptr;
    for (PeerId id : ids) {
        auto it = _peers.find(id);
        if (it == _peers.end()) continue;
        if (isBehind(it->second, now)) {
            auto& slot = _waiting[id][key];
            _waitingBytes += bytes.size();
            _waitingBytes -= std::min(_waitingBytes, slot.size());
            slot.assign(bytes.begin(), bytes.end());
            continue;
        }
        if (auto w = _waiting.find(id); w != _waiting.end()) {
            if (auto k = w->second.find(key); k != w->second.end()) {
                _waitingBytes -= std::min(_waitingBytes, k->second.size());
                w->second.erase(k);
            }
        }
        if (!packet) packet = enet_packet_create(bytes.data(), bytes.size(), 0);
        if (packet) enet_peer_send(it->second, kStreamChannel, packet);
    }
    if (packet && packet->referenceCount == 0) enet_packet_destroy(packet);
}

void EnetServer::sendWaitingUpdates() {
    if (_waiting.empty()) return;
    enet_uint32 now = enet_time_get();
    for (auto it = _waiting.begin(); it != _waiting.end();) {
        auto peer = _peers.find(it->first);
        if (peer != _peers.end() && isBehind(peer->second, now)) {
            ++it;
            continue;
        }
        for (auto& [key, bytes] : it->second) {
            _waitingBytes -= std::min(_waitingBytes, bytes.size());
            if (peer == _peers.end()) continue;
            if (ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), 0);
                packet && enet_peer_send(peer->second, kStreamChannel, packet) != 0)
                enet_packet_destroy(packet);
        }
        it = _waiting.erase(it);
    }
}

void EnetServer::checkPeers() {
    enet_uint32 now = enet_time_get();
    std::vector<std::pair<PeerId, std::uint32_t>> silent;
    std::vector<PeerId> stalled;
    std::size_t queued = _waitingBytes;
    for (auto it = _fresh.begin(); it != _fresh.end();) {
        auto peer = _peers.find(*it);
        if (peer == _peers.end() || !_core.isWelcomed(*it)) {
            it = peer == _peers.end() ? _fresh.erase(it) : std::next(it);
            continue;
        }
        // Remembered without limit would be a table an attacker could grow; past a million, start over.
        if (_known.size() > (1u << 20)) _known.clear();
        _known.insert(peer->second->address.host);
        it = _fresh.erase(it);
    }
    for (auto& [id, peer] : _peers) {
        if (peer->state != ENET_PEER_STATE_CONNECTED) continue;
        std::size_t waiting = queuedBytes(peer);
        queued += waiting;
        std::uint32_t quiet = ENET_TIME_DIFFERENCE(now, peer->lastReceiveTime);
        if (quiet > _core.silenceLimitMs(id))
            silent.emplace_back(id, quiet);
        else if (waiting > kMaxQueuedBytes)
            stalled.push_back(id);
    }
    _core.setQueuedBytes(queued);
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
    _fresh.erase(id);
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
    if (disconnectPeerLater(_peers, id, reason)) _fresh.erase(id);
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
