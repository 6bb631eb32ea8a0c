/*
 * One thread drives everything here: poll() hands the core the current time and any new snapshot,
 * then turns ENet events into core calls, and the core answers through the private Transport
 * methods. Peers are known to the core by number; _peers maps the number to the ENet peer, and the
 * peer's data field holds the number for the way back. start() must succeed before run().
 */
#include "EnetLobby.h"

#include "platform/net/EnetRuntime.h"

#include <enet/enet.h>

namespace zd::lobby {

using namespace zd::net;

// The options are copied into _options before the parameter is moved into the core, which relies
// on _options being declared ahead of _core.
EnetLobby::EnetLobby(LobbyOptions options, DirectoryReader& directory)
    : _options(options), _directory(directory), _core(std::move(options), *this) {}

EnetLobby::~EnetLobby() {
    if (_host) enet_host_destroy(_host);
}

std::uint64_t EnetLobby::nowMs() const { return msSince(_epoch); }

Result<void> EnetLobby::start() {
    auto host = openListeningHost(_options.bindHost, _options.port, _options.maxPeers,
                                  static_cast<std::size_t>(_options.maxPeers));
    if (!host) return Error{host.error()};
    _host = host.value();
    _port = boundPort(*_host);
    return {};
}

void EnetLobby::run(const std::atomic<bool>& stop) {
    while (!stop.load(std::memory_order_relaxed)) poll(5);
    // ENet raises no disconnect event for this call, so the map is cleared by hand.
    for (auto& [id, peer] : _peers) enet_peer_disconnect_now(peer, static_cast<std::uint32_t>(DisconnectReason::ServerShutdown));
    _peers.clear();
    enet_host_flush(_host);
}

void EnetLobby::poll(std::uint32_t waitMs) {
    if (!_host) return;
    _core.setTime(nowMs());
    if (auto snap = _directory.take()) _core.update(std::move(*snap));
    ENetEvent ev;
    int got = enet_host_service(_host, &ev, waitMs);
    // At most 256 events are handled per call, so a flood cannot hold off snapshots and the sweep.
    for (int round = 0; got > 0 && round < 256; ++round) {
        _core.setTime(nowMs());
        switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            if (ev.data != kProtocolMagic) {
                enet_peer_disconnect_now(ev.peer, static_cast<std::uint32_t>(DisconnectReason::ProtocolMismatch));
                break;
            }
            PeerId id = _nextPeer++;
            // Ids start at 1, so an empty data field reads as no peer and later events from a
            // refused connection are ignored.
            ev.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
            enet_peer_timeout(ev.peer, 0, 10'000, 10'000);
            _peers[id] = ev.peer;
            _core.onConnect(id, addressText(ev.peer->address));
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            PeerId id = idOf(ev.peer);
            ev.peer->data = nullptr;
            if (id && _peers.erase(id)) _core.onDisconnect(id);
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            PeerId id = idOf(ev.peer);
            if (id) _core.onMessage(id, {ev.packet->data, ev.packet->dataLength});
            enet_packet_destroy(ev.packet);
            break;
        }
        case ENET_EVENT_TYPE_NONE: break;
        }
        // Events already queued are drained first; the socket is read again, without waiting, when
        // none are left.
        got = enet_host_check_events(_host, &ev);
        if (got <= 0) got = enet_host_service(_host, &ev, 0);
    }
    if (nowMs() >= _nextSweepMs) {
        _nextSweepMs = nowMs() + 1000;
        // silent() returns its own list, so sessions can be erased while looping over it.
        for (PeerId id : _core.silent()) {
            disconnect(id, DisconnectReason::ServerTimeout);
            _core.onDisconnect(id);
        }
    }
    enet_host_flush(_host);
}

void EnetLobby::send(PeerId peer, std::uint8_t channel, std::span<const std::uint8_t> bytes) {
    auto it = _peers.find(peer);
    if (it == _peers.end()) return;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // ENet takes ownership of the packet only when the send succeeds.
    if (enet_peer_send(it->second, channel, packet) != 0) enet_packet_destroy(packet);
}

void EnetLobby::sendMany(std::span<const PeerId> peers, std::uint8_t channel, std::span<const std::uint8_t> bytes) {
    for (PeerId p : peers) send(p, channel, bytes);
}

void EnetLobby::disconnect(PeerId peer, DisconnectReason reason) {
    disconnectPeerLater(_peers, peer, reason);
}

} // namespace zd::lobby
