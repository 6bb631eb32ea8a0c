// The lobby on ENet: one UDP host feeding LobbyCore, with the directory read beside it.
#pragma once

#include "DirectoryReader.h"
#include "LobbyCore.h"

#include "platform/core/Result.h"

#include <atomic>
#include <chrono>
#include <unordered_map>

struct _ENetHost;
struct _ENetPeer;

namespace zd::lobby {

class EnetLobby final : private server::Transport {
public:
    EnetLobby(LobbyOptions options, DirectoryReader& directory);
    ~EnetLobby() override;
    EnetLobby(const EnetLobby&) = delete;
    EnetLobby& operator=(const EnetLobby&) = delete;

    Result<void> start();
    std::uint16_t port() const { return _port; }
    void run(const std::atomic<bool>& stop);
    void poll(std::uint32_t waitMs);
    const LobbyCore& core() const { return _core; }

private:
    void send(PeerId peer, std::uint8_t channel, std::span<const std::uint8_t> bytes) override;
    void sendMany(std::span<const PeerId> peers, std::uint8_t channel, std::span<const std::uint8_t> bytes) override;
    /// Ends the link only; the core forgets its session itself.
    void disconnect(PeerId peer, net::DisconnectReason reason) override;
    std::uint64_t nowMs() const;

    LobbyOptions _options;
    DirectoryReader& _directory;
    LobbyCore _core;
    _ENetHost* _host = nullptr;
    std::uint16_t _port = 0;
    std::unordered_map<PeerId, _ENetPeer*> _peers;
    PeerId _nextPeer = 1;
    std::chrono::steady_clock::time_point _epoch = std::chrono::steady_clock::now();
    std::uint64_t _nextSweepMs = 0;
};

} // namespace zd::lobby
