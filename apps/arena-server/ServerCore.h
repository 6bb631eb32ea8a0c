// The room server's logic, transport-agnostic: sessions, lobbies, matchmaking, rooms,
// properties, objects, calls and streams, with every check the server is the authority for.
// It stamps the sender of everything it relays; a client cannot speak as another actor.
#pragma once

#include "ConnectLimiter.h"
#include "MemoryMeter.h"
#include "ServerOptions.h"
#include "ServerRoom.h"
#include "ServerStats.h"
#include "TokenBucket.h"
#include "Transport.h"

#include "platform/net/ClientMessages.h"
#include "platform/net/MessageCodec.h"
#include "platform/ticket/NonceLedger.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <unordered_map>

namespace zd::server {

/// Hears of every change the room directory shows: a room's players or flags, a room gone,
/// the number of connected players. Called from the server's loop.
class RoomObserver {
public:
    virtual ~RoomObserver() = default;
    virtual void roomChanged(const ServerRoom& room) = 0;
    virtual void roomRemoved(const std::string& key) = 0;
    virtual void loadChanged(std::size_t sessions) = 0;
};

class ServerCore {
public:
    using StatusSink = std::function<void(std::string_view)>;

    ServerCore(ServerOptions options, Transport& transport, StatusSink status = {});

    /// Monotonic milliseconds; set before each batch of events.
    void setTime(std::uint64_t nowMs) { _now = nowMs; }
    std::uint64_t now() const { return _now; }

    void onConnect(PeerId peer, std::string address);
    /// `silentForMs`: how long nothing had been heard from the peer (0 for a goodbye).
    void onDisconnect(PeerId peer, std::uint32_t silentForMs);
    void onMessage(PeerId peer, std::uint8_t channel, std::span<const std::uint8_t> bytes);
    /// Expires inactive players and empty rooms, drops clients that never said hello.
    void tick();
    /// How long the peer may stay silent before it is dropped as timed out.
    std::uint32_t silenceLimitMs(PeerId peer) const;
    /// Whether the peer has said a hello the server accepted.
    bool isWelcomed(PeerId peer) const;
    /// How long a new connection may take to say hello (shorter while the server is crowded).
    void setHelloLimitMs(std::uint32_t ms) { _helloLimitMs = ms; }
    /// Bytes waiting in the transport's send queues, counted against the memory budget.
    void setQueuedBytes(std::size_t bytes) { _memory.setQueued(bytes); }
    const MemoryMeter& memory() const { return _memory; }
    /// Ends every session (the server is stopping).
    void shutdown();

    const ServerStats& stats() const { return _stats; }
    std::size_t roomCount() const { return _rooms.size(); }
    std::size_t sessionCount() const { return _sessions.size(); }
    const ServerOptions& options() const { return _options; }
    void setObserver(RoomObserver* observer) { _observer = observer; }

private:
    struct Session {
        Session(TokenBucket b, TokenBucket relay) : bucket(b), relayBytes(relay) {}
        PeerId peer = 0;
        std::string address;
        std::string host; ///< the address without its port
        std::uint64_t connectedMs = 0;
        bool welcomed = false;
        std::string userId;
        std::string nickname;
        std::string lobby;
        bool inLobby = false;
        ServerRoom* room = nullptr;
        std::int32_t actor = 0;
        /// The inactive place this connection left (room key and actor), at most one.
        std::string heldRoom;
        std::int32_t heldActor = 0;
        TokenBucket bucket;
        TokenBucket relayBytes; ///< its share of what its room's players may be sent
        std::uint64_t windowStartMs = 0;
        std::uint64_t droppingSinceMs = 0; ///< 0 while within the rate
        int droppedInWindow = 0;
        int noticesInWindow = 0;
        int malformed = 0;
    };

    void handle(Session& s, const net::msg::ClientMessage& m, std::uint8_t channel);
    void on(Session& s, const net::msg::Hello& m);
    void on(Session& s, const net::msg::JoinLobby& m);
    void on(Session& s, const net::msg::LeaveLobby& m);
    void on(Session& s, const net::msg::CreateRoom& m);
    void on(Session& s, const net::msg::JoinRoom& m);
    void on(Session& s, const net::msg::JoinRandomRoom& m);
    void on(Session& s, const net::msg::LeaveRoom& m);
    void on(Session& s, const net::msg::SetProperties& m);
    void on(Session& s, const net::msg::SetNickname& m);
    void on(Session& s, const net::msg::SetRoomFlags& m);
    void on(Session& s, const net::msg::Instantiate& m);
    void on(Session& s, const net::msg::Destroy& m);
    void on(Session& s, const net::msg::Call& m);
    void on(Session& s, const net::msg::Stream& m);
    void on(Session& s, const net::msg::SetRegion& m);
    void on(Session& s, const net::msg::TicketJoin& m);

    /// Whether plain matchmaking is allowed here; refuses it on a server that takes tickets only.
    bool allowsPlainJoin(Session& s, net::Operation op);
    void createRoom(Session& s, std::string_view requested, const net::RoomOptions& asked, bool limited);
    void joinRoom(Session& s, std::string_view name, const std::string& token);
    void changed(const ServerRoom& room);
    bool canMatchmake(Session& s, net::Operation op);
    /// The room by a client's name for it, or nullptr after failing `op` with the reason.
    ServerRoom* findRoom(Session& s, net::Operation op, std::string_view name);
    /// Gives up the inactive place the connection holds, unless it is `keep`.
    void releaseHeldPlace(Session& s, const Actor* keep = nullptr);
    void rejoin(Session& s, ServerRoom& room, Actor& back);
    /// Whether `bytes` from the sender may go to `receivers` players of its room: within the
    /// sender's share and the memory budget. Refuses with the reason when not.
    bool mayRelay(Session& s, ServerRoom& room, std::size_t bytes, std::size_t receivers);
    std::string newSecret();
    /// The sender's room object it controls, or nullptr after refusing (no room, unknown view, not its own).
    NetObject* controlledObject(Session& s, std::int32_t viewId, std::string_view what);
    void joinAsNewActor(Session& s, ServerRoom& room);
    void sendJoin(Session& s, ServerRoom& room, bool rejoined);
    /// The actor leaves its room: inactive until `heardMs` + time to live, or gone at once.
    /// Returns the place when it was kept inactive.
    Actor* leaveRoom(Session& s, bool becomeInactive, std::uint64_t heardMs);
    void removeActor(ServerRoom& room, std::int32_t actor);
    void removeRoom(const std::string& name);
    void dropSession(PeerId peer, std::uint32_t silentForMs, bool keepPlace = true);
    /// Ends the connection; its place goes too unless `keepPlace` (a player replacing itself).
    void kick(Session& s, net::DisconnectReason reason, std::string_view why, bool keepPlace = false);

    void refuse(Session& s, Refusal kind, std::int16_t code, std::string_view why);
    void failOp(Session& s, net::Operation op, std::int16_t code, std::string message);
    bool admit(Session& s, std::size_t bytes);
    std::string who(const Session& s) const;
    void status(std::string_view line);

    template <class M> void sendTo(const Session& s, const M& m);
    template <class M> void broadcast(const ServerRoom& room, const M& m, std::int32_t except = 0);
    void sendBytes(std::span<const PeerId> peers, std::uint8_t channel, std::span<const std::uint8_t> bytes);

    ServerOptions _options;
    Transport& _transport;
    StatusSink _status;
    std::uint64_t _now = 0;
    std::uint32_t _helloLimitMs;
    ServerStats _stats;
    MemoryMeter _memory;
    RoomCreationLimiter _roomCreations;
    std::random_device _secrets;
    std::uint64_t _lastTrimMs = 0;
    std::size_t _releasedSeen = 0, _releasedAtTrim = 0;
    std::uint64_t _lastFreeMs = 0;
    std::size_t _inBytes = 0; ///< size of the message being handled
    std::uint64_t _logWindowMs = 0;
    int _logged = 0, _unlogged = 0;
    RoomObserver* _observer = nullptr;
    std::optional<ticket::NonceLedger> _tickets;
    std::unordered_map<PeerId, Session> _sessions;
    std::map<std::string, std::unique_ptr<ServerRoom>, std::less<>> _rooms; ///< by roomKey
    std::uint64_t _roomOrder = 0;
    std::uint64_t _roomNames = 0;
};

template <class M> inline void ServerCore::sendTo(const Session& s, const M& m) {
    net::ByteWriter w(128);
    net::encodeInto(w, m);
    _transport.send(s.peer, net::kReliableChannel, w.bytes());
    ++_stats.messagesOut;
}

template <class M> inline void ServerCore::broadcast(const ServerRoom& room, const M& m, std::int32_t except) {
    auto peers = room.peers(except);
    if (peers.empty()) return;
    net::ByteWriter w(128);
    net::encodeInto(w, m);
    sendBytes(peers, net::kReliableChannel, w.bytes());
}

} // namespace zd::server
