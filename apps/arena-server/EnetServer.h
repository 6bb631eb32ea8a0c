// The room server on ENet: one UDP host, ENet's caps lowered, connection attempts limited
// per address, half-open and silent peers dropped, slots kept for returning addresses, state
// updates to a peer that is behind coalesced, and ServerCore fed from the service loop.
#pragma once

#include "ConnectLimiter.h"
#include "ServerCore.h"
#include "Transport.h"

#include "platform/core/Result.h"

#include <atomic>
#include <chrono>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace zd::server {

class EnetServer final : private Transport {
public:
    EnetServer(ServerOptions options, ServerCore::StatusSink status);
    ~EnetServer() override;
    EnetServer(const EnetServer&) = delete;
    EnetServer& operator=(const EnetServer&) = delete;

    /// Binds the socket; port() then tells the port actually used.
    Result<void> start();
    std::uint16_t port() const { return _port; }
    /// Serves until `stop` becomes true, then says goodbye to every client.
    void run(const std::atomic<bool>& stop);
    /// One round of the loop: waits at most waitMs for traffic, handles it, runs timers, flushes.
    void poll(std::uint32_t waitMs);
    void stop();

    const ServerCore& core() const { return _core; }
    void setRoomObserver(RoomObserver* observer) { _core.setObserver(observer); }
    std::uint64_t refusedConnects() const { return _refusedConnects; }
    /// Slots in use: connected, connecting or still saying goodbye.
    std::size_t busySlots() const { return _busy; }

private:
    friend int interceptDatagram(_ENetHost* host, _ENetEvent* event);

    void send(PeerId peer, std::uint8_t channel, std::span<const std::uint8_t> bytes) override;
    void sendMany(std::span<const PeerId> peers, std::uint8_t channel, std::span<const std::uint8_t> bytes) override;
    void sendLatest(std::span<const PeerId> peers, std::int32_t key, std::span<const std::uint8_t> bytes) override;
    void disconnect(PeerId peer, net::DisconnectReason reason) override;

    void handle(_ENetEvent& ev);
    void onConnect(_ENetPeer* peer);
    bool isBehind(_ENetPeer* peer, std::uint32_t now) const;
    void sendWaitingUpdates();
    /// Ends connections stuck in their handshake or goodbye; counts the busy slots.
    void checkSlots();
    void checkPeers();
    std::uint32_t handshakeLimitMs() const;
    /// New addresses may take this many slots; the rest are kept for returning ones.
    std::size_t freshSlots() const;
    /// Handshakes from new addresses that may be under way at once.
    std::size_t halfOpenSlots() const;
    void dropNow(PeerId peer, net::DisconnectReason reason, std::uint32_t silentForMs, std::string_view why);
    std::uint64_t nowMs() const;

    ServerOptions _options;
    ServerCore::StatusSink _status;
    ServerCore _core;
    ConnectLimiter _connects;
    _ENetHost* _host = nullptr;
    std::uint16_t _port = 0;
    std::unordered_map<PeerId, _ENetPeer*> _peers;
    PeerId _nextPeer = 1;
    std::chrono::steady_clock::time_point _epoch = std::chrono::steady_clock::now();
    std::uint64_t _nextTickMs = 0;
    std::uint64_t _refusedConnects = 0;
    std::uint64_t _lastConnectLogMs = 0;
    std::uint64_t _refusedFull = 0;
    std::uint64_t _lastFullLogMs = 0;
    std::size_t _busy = 0;
    std::size_t _opening = 0; ///< slots in a handshake
    /// Per slot: the state last seen and since when (ENet does not say how long a handshake has run).
    std::vector<int> _slotState;
    std::vector<std::uint64_t> _slotSince;
    /// Addresses that have said hello here before.
    std::unordered_set<std::uint32_t> _known;
    /// Connected peers from addresses not known when they connected, until they say hello.
    std::unordered_set<PeerId> _fresh;
    /// Per peer that is behind: the newest state update of each view, waiting.
    std::unordered_map<PeerId, std::map<std::int32_t, std::vector<std::uint8_t>>> _waiting;
    std::size_t _waitingBytes = 0;
};

} // namespace zd::server
