// The client's one ENet link to the room server: a reliable ordered channel and an
// unreliable sequenced one, ENet's caps lowered, and the peer time-out set.
#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct _ENetHost;
struct _ENetPeer;
struct _ENetPacket;

namespace zd::net {

struct TrafficStats {
    std::uint64_t bytesIn = 0, bytesOut = 0;       ///< UDP payload bytes
    std::uint64_t datagramsIn = 0, datagramsOut = 0;
    /// State updates received and the bytes of their messages (filled by the client).
    std::uint64_t streamUpdatesIn = 0, streamBytesIn = 0;
};

class EnetConnection {
public:
    struct PacketDeleter {
        void operator()(_ENetPacket* p) const;
    };
    using PacketPtr = std::unique_ptr<_ENetPacket, PacketDeleter>;

    struct Event {
        enum class Kind { None, Connected, Disconnected, Received } kind = Kind::None;
        std::uint32_t data = 0; ///< the disconnect reason word
        std::uint8_t channel = 0;
        PacketPtr packet;
        std::span<const std::uint8_t> bytes() const;
    };

    EnetConnection() = default;
    ~EnetConnection();
    EnetConnection(const EnetConnection&) = delete;
    EnetConnection& operator=(const EnetConnection&) = delete;

    /// Starts connecting; the outcome arrives as a Connected or Disconnected event.
    /// `localHost` picks the address to send from (any when empty).
    Result<void> open(const std::string& host, std::uint16_t port, std::uint32_t connectTimeoutMs,
                      std::uint32_t timeoutMs, const std::string& localHost = {});
    bool isOpen() const { return _peer != nullptr; }

    bool sendReliable(std::span<const std::uint8_t> bytes);
    bool sendStream(std::span<const std::uint8_t> bytes);
    /// Takes the next event without waiting; Kind::None when there is none.
    Event poll();
    void flush();

    /// Sends what is queued, then says goodbye; a Disconnected event follows.
    void disconnectLater(std::uint32_t reason);
    /// Best-effort goodbye at once; no event follows.
    void disconnectNow(std::uint32_t reason);
    void close();

    std::uint32_t roundTripMs() const;
    TrafficStats stats() const;

private:
    bool send(std::span<const std::uint8_t> bytes, std::uint8_t channel, std::uint32_t flags);

    _ENetHost* _host = nullptr;
    _ENetPeer* _peer = nullptr;
    std::uint32_t _timeoutMs = 5000;
    TrafficStats _closedStats;
};

} // namespace zd::net
