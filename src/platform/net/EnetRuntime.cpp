/*
 * Starts ENet once per process and gives servers their listening host and peer bookkeeping. A
 * peer's id is kept in its user data pointer: idOf() reads it, and disconnectPeerLater() clears it
 * before the peer leaves the map.
 */
#include "platform/net/EnetRuntime.h"

#include <enet/enet.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace zd::net {

bool ensureEnet() {
    // The static runs its initialiser once, even with several threads calling; a failure is
    // remembered too and not retried.
    static const bool ok = [] {
        if (enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    return ok;
}

Result<ENetHost*> openListeningHost(const std::string& bindHost, std::uint16_t port, std::size_t slots,
                                    std::size_t perAddress) {
    if (!ensureEnet()) return Error{"ENet could not be initialised"};
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, bindHost.c_str()) != 0)
        return Error{fmt::format("'{}' is not an IP address to listen on", bindHost)};
    address.port = port;
    // ENet refuses to create a host with more than 4095 peers, so 5000 slots become 4095.
    ENetHost* host = enet_host_create(&address, std::min<std::size_t>(4095, slots), kChannelCount, 0, 0);
    if (!host) return Error{fmt::format("could not listen on {}:{} (port in use?)", bindHost, port)};
    host->maximumPacketSize = kMaxPacketBytes;
    host->maximumWaitingData = kMaxQueuedBytes;
    host->duplicatePeers = perAddress;
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, 4 << 20);
    return host;
}

std::uint16_t boundPort(const ENetHost& host) {
    ENetAddress bound{};
    // Asks the socket itself, so a host opened on port 0 reports the port the system picked.
    enet_socket_get_address(host.socket, &bound);
    return bound.port;
}

std::uint32_t idOf(const ENetPeer* peer) {
    // The pointer's own value is the id and is never dereferenced; null therefore reads as 0.
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(peer->data));
}

std::string addressText(const ENetAddress& address) {
    char ip[64] = "?";
    enet_address_get_host_ip(&address, ip, sizeof ip);
    return fmt::format("{}:{}", ip, address.port);
}

bool disconnectPeerLater(std::unordered_map<std::uint32_t, ENetPeer*>& peers, std::uint32_t id,
                         DisconnectReason reason) {
    auto it = peers.find(id);
    if (it == peers.end()) return false;
    // Cleared before the disconnect is queued, because the peer stays alive until its queue is
    // sent and its later events must read as id 0.
    it->second->data = nullptr;
    enet_peer_disconnect_later(it->second, static_cast<std::uint32_t>(reason));
    peers.erase(it);
    return true;
}

} // namespace zd::net
