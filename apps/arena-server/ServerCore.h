// The room server's logic, transport-agnostic: sessions, lobbies, matchmaking, rooms,
// properties, objects, calls and streams, with every check the server is the authority for.
// It stamps the sender of everything it relays; a client cannot speak as another actor.
#pragma once

#include "ServerOptions.h"
#include "ServerRoom.h"
#include "ServerStats.h"
#include "TokenBucket.h"
#include "Transport.h"

#include "platform/net/ClientMessages.h"
#include "platform/net/MessageCodec.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>

namespace zd::server {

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
    /// Ends every session (the server is stopping).
    void shutdown();

    const ServerStats& stats() const { return _stats; }
    std::size_t roomCount() const { return _rooms.size(); }
    std::size_t sessionCount() const { return _sessions.size(); }
    const ServerOptions& options() const { return _options; }

private:
    struct Session {
        explicit Session(TokenBucket b) : bucket(b) {}
        PeerId peer = 0;
        std::string address;
        std::uint64_t connectedMs = 0;
        bool welcomed = false;
        std::string userId;
        std::string nickname;
        std::string lobby;
        bool inLobby = false;
        ServerRoom* room = nullptr;
        std::int32_t actor = 0;
        TokenBucket bucket;
        std::uint64_t windowStartMs = 0;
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

    bool canMatchmake(Session& s, net::Operation op);
    /// The sender's room object it controls, or nullptr after refusing (no room, unknown view, not its own).
    NetObject* controlledObject(Session& s, std::int32_t viewId, std::string_view what);
    void joinAsNewActor(Session& s, ServerRoom& room);
    void sendJoin(Session& s, ServerRoom& room, bool rejoined);
    /// The actor leaves its room: inactive until `heardMs` + time to live, or gone at once.
    void leaveRoom(Session& s, bool becomeInactive, std::uint64_t heardMs);
    void removeActor(ServerRoom& room, std::int32_t actor);
    void removeRoom(const std::string& name);
    void dropSession(PeerId peer, std::uint32_t silentForMs);
    void kick(Session& s, net::DisconnectReason reason, std::string_view why);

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
    ServerStats _stats;
    std::unordered_map<PeerId, Session> _sessions;
    std::map<std::string, std::unique_ptr<ServerRoom>, std::less<>> _rooms;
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
