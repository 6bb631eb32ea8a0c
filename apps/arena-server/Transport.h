// How the room logic reaches its clients, so the same logic runs over ENet, in the
// fuzzer and in tests without sockets.
#pragma once

#include "platform/net/Protocol.h"

#include <cstdint>
#include <span>

namespace zd::server {

using PeerId = std::uint32_t;

class Transport {
public:
    virtual ~Transport() = default;
    virtual void send(PeerId peer, std::uint8_t channel, std::span<const std::uint8_t> bytes) = 0;
    /// One packet to many peers (shared, not copied per peer where the transport can).
    virtual void sendMany(std::span<const PeerId> peers, std::uint8_t channel, std::span<const std::uint8_t> bytes) = 0;
    /// A state update on the stream channel: to a peer that is behind, only the newest update
    /// under each `key` (a view) waits; older ones are dropped.
    virtual void sendLatest(std::span<const PeerId> peers, std::int32_t key, std::span<const std::uint8_t> bytes) {
        (void)key;
        sendMany(peers, net::kStreamChannel, bytes);
    }
    /// Sends what is queued for the peer, then ends its connection with `reason`.
    virtual void disconnect(PeerId peer, net::DisconnectReason reason) = 0;
};

} // namespace zd::server
