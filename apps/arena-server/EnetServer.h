// The room server on ENet: one UDP host, ENet's caps lowered, connection attempts limited
// per address, silent and stalled peers dropped, and ServerCore fed from the service loop.
#pragma once

#include "ConnectLimiter.h"
#include "ServerCore.h"
#include "Transport.h"

#include "platform/core/Result.h"

#include <atomic>
#include <chrono>
#include <unordered_map>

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
    std::uint64_t refusedConnects() const { return _refusedConnects; }

private:
    friend int interceptDatagram(_ENetHost* host, _ENetEvent* event);

    void send(PeerId peer, std::uint8_t channel, std::span<const std::uint8_t> bytes) override;
    void sendMany(std::span<const PeerId> peers, std::uint8_t channel, std::span<const std::uint8_t> bytes) override;
    void disconnect(PeerId peer, net::DisconnectReason reason) override;

    void handle(_ENetEvent& ev);
    void checkPeers();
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
};

} // namespace zd::server
