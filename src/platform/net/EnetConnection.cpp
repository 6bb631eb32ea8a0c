/*
 * Runs an ENet host with a single peer and turns ENet's events into Event values that own their
 * packets. open() starts the attempt, repeated poll() calls move the traffic and report the
 * outcome, and sends are refused until ENet has the peer connected. _host lives until close(), but
 * _peer goes null earlier, on a disconnect event or in disconnectNow(), so polling and statistics
 * still work after the link has ended.
 */
#include "platform/net/EnetConnection.h"

#include "platform/net/EnetRuntime.h"
#include "platform/net/Protocol.h"

#include <enet/enet.h>
#include <fmt/format.h>

namespace zd::net {

void EnetConnection::PacketDeleter::operator()(_ENetPacket* p) const { enet_packet_destroy(p); }

std::span<const std::uint8_t> EnetConnection::Event::bytes() const {
    if (!packet) return {};
    return {packet->data, packet->dataLength};
}

EnetConnection::~EnetConnection() { close(); }

Result<void> EnetConnection::open(const std::string& host, std::uint16_t port, std::uint32_t connectTimeoutMs,
                                  std::uint32_t timeoutMs, const std::string& localHost) {
    // Ends any earlier link first, so the object can be reopened without leaking its host.
    close();
    if (!ensureEnet()) return Error{"ENet could not be initialised"};
    ENetAddress address{};
    if (enet_address_set_host(&address, host.c_str()) != 0) return Error{fmt::format("unknown host '{}'", host)};
    address.port = port;
    ENetAddress local{};
    if (!localHost.empty() && enet_address_set_host_ip(&local, localHost.c_str()) != 0)
        return Error{fmt::format("'{}' is not a local address", localHost)};
    _host = enet_host_create(localHost.empty() ? nullptr : &local, 1, kChannelCount, 0, 0);
    if (!_host) return Error{"could not open a UDP socket"};
    _host->maximumPacketSize = kMaxPacketBytes;
    _host->maximumWaitingData = kMaxQueuedBytes;
    // The magic travels as the connect request's data word, which the server gets with its connect
    // event.
    _peer = enet_host_connect(_host, &address, kChannelCount, kProtocolMagic);
    if (!_peer) {
        close();
        return Error{"could not start the connection"};
    }
    // The connect request gives up after connectTimeoutMs; once connected the peer time-out applies.
    enet_peer_timeout(_peer, 0, connectTimeoutMs, connectTimeoutMs);
    // Kept for poll(), which puts it in place of the connect time-out once the link is up.
    _timeoutMs = timeoutMs;
    return {};
}

bool EnetConnection::send(std::span<const std::uint8_t> bytes, std::uint8_t channel, std::uint32_t flags) {
    if (!_peer || _peer->state != ENET_PEER_STATE_CONNECTED) return false;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (!packet) return false;
    // ENet takes the packet over only when queuing succeeds; after a failure it is still ours to
    // destroy.
    if (enet_peer_send(_peer, channel, packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

bool EnetConnection::sendReliable(std::span<const std::uint8_t> bytes) {
    return send(bytes, kReliableChannel, ENET_PACKET_FLAG_RELIABLE);
}

bool EnetConnection::sendStream(std::span<const std::uint8_t> bytes) { return send(bytes, kStreamChannel, 0); }

EnetConnection::Event EnetConnection::poll() {
    Event out;
    if (!_host) return out;
    ENetEvent ev;
    // Handles at most one event per call, so a caller drains the queue by polling until
    // Kind::None. A service error also reads as None.
    if (enet_host_service(_host, &ev, 0) <= 0) return out;
    switch (ev.type) {
    case ENET_EVENT_TYPE_CONNECT: {
        out.kind = Event::Kind::Connected;
        enet_peer_timeout(ev.peer, 0, _timeoutMs, _timeoutMs);
        // Regular pings, every 250 ms, keep an idle link from looking silent and keep the
        // round-trip time fresh.
        enet_peer_ping_interval(ev.peer, 250);
        break;
    }
    case ENET_EVENT_TYPE_DISCONNECT:
        out.kind = Event::Kind::Disconnected;
        out.data = ev.data;
        // ENet has reset the peer by now, so it must not be used again. A failed connection
        // attempt ends here too.
        _peer = nullptr;
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        out.kind = Event::Kind::Received;
        out.channel = ev.channelID;
        // The Event now owns the packet, so a span from bytes() is valid only while that Event
        // lives.
        out.packet.reset(ev.packet);
        break;
    case ENET_EVENT_TYPE_NONE: break;
    }
    return out;
}

void EnetConnection::flush() {
    if (_host) enet_host_flush(_host);
}

void EnetConnection::disconnectLater(std::uint32_t reason) {
    if (_peer) enet_peer_disconnect_later(_peer, reason);
}

void EnetConnection::disconnectNow(std::uint32_t reason) {
    if (!_peer) return;
    // An immediate disconnect discards the peer's queues, so whatever is waiting must go out
    // first.
    enet_host_flush(_host);
    enet_peer_disconnect_now(_peer, reason);
    _peer = nullptr;
}

void EnetConnection::close() {
    disconnectNow(static_cast<std::uint32_t>(DisconnectReason::ClientLeft));
    if (_host) {
        // The counters live in the host, so they are copied before it is destroyed, after the
        // goodbye has been counted.
        _closedStats = stats();
        enet_host_destroy(_host);
        _host = nullptr;
    }
}

std::uint32_t EnetConnection::roundTripMs() const { return _peer ? _peer->roundTripTime : 0; }

TrafficStats EnetConnection::stats() const {
    if (!_host) return _closedStats;
    return {_host->totalReceivedData, _host->totalSentData, _host->totalReceivedPackets, _host->totalSentPackets};
}

} // namespace zd::net
