// ENet's process-wide start-up, done once on first use by any client or server, and the
// listening host and peer bookkeeping every server of ours does the same way.
#pragma once

#include "platform/core/Result.h"
#include "platform/net/Protocol.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

struct _ENetAddress;
struct _ENetHost;
struct _ENetPeer;

namespace zd::net {

/// False when ENet could not start (then nothing can connect).
bool ensureEnet();

/// A host listening on `bindHost:port` (0: any free port) for `slots` peers, `perAddress`
/// of them from one address, with our packet limits and large socket buffers (a burst from
/// many clients must wait in the socket, not be lost there).
Result<_ENetHost*> openListeningHost(const std::string& bindHost, std::uint16_t port, std::size_t slots,
                                     std::size_t perAddress);
/// The port a host was bound to.
std::uint16_t boundPort(const _ENetHost& host);

/// The id a server keeps in a peer's user data; 0 for a peer it has let go.
std::uint32_t idOf(const _ENetPeer* peer);
/// "ip:port", for logs and for the address a server tells its core.
std::string addressText(const _ENetAddress& address);
/// Lets peer `id` go once what is queued for it is sent, and forgets it: its disconnect
/// event then carries no id. False when `peers` does not hold it.
bool disconnectPeerLater(std::unordered_map<std::uint32_t, _ENetPeer*>& peers, std::uint32_t id,
                         DisconnectReason reason);

/// Milliseconds since `epoch`, starting at one second so that 0 can mean "never".
inline std::uint64_t msSince(std::chrono::steady_clock::time_point epoch) {
    return 1000 + static_cast<std::uint64_t>(
                      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - epoch)
                          .count());
}

} // namespace zd::net
