// The lobby's logic, transport-agnostic: says hello as a lobby, keeps each client's lobby
// name and region, and answers join-random, create and join-by-name with a hand-over to the
// room server it chooses and a ticket signed for that server, that player and that request.
// Everything else a room server does is refused here.
#pragma once

#include "LobbyOptions.h"
#include "Placement.h"

#include "arena-server/ConnectLimiter.h"
#include "arena-server/TokenBucket.h"
#include "arena-server/Transport.h"

#include "platform/net/ClientMessages.h"

#include <span>
#include <string>
#include <unordered_map>

namespace zd::lobby {

using server::PeerId;

struct LobbyStats {
    std::uint64_t redirects = 0; ///< hand-overs sent
    std::uint64_t failed = 0;    ///< requests answered with a failure
    std::uint64_t malformed = 0;
};

class LobbyCore {
public:
    LobbyCore(LobbyOptions options, server::Transport& transport);

    /// Monotonic milliseconds, set before each batch of events.
    void setTime(std::uint64_t nowMs) { _now = nowMs; }
    void onConnect(PeerId peer, std::string address);
    void onDisconnect(PeerId peer);
    void onMessage(PeerId peer, std::span<const std::uint8_t> bytes);
    /// A new directory snapshot.
    /// Servers whose address does not read are left out, with a warning once per address.
    void update(directory::Snapshot snapshot);
    /// Peers silent for longer than the limit, for the transport to drop (and then onDisconnect).
    std::vector<PeerId> silent() const;

    const LobbyStats& stats() const { return _stats; }
    std::size_t sessionCount() const { return _sessions.size(); }

private:
    struct Session {
        explicit Session(server::TokenBucket b) : bucket(b) {}
        PeerId peer = 0;
        std::string address;
        std::string host; ///< the address without its port
        bool welcomed = false;
        std::string userId;
        std::string lobby;
        bool inLobby = false;
        std::string region;
        std::uint64_t heardMs = 0;
        server::TokenBucket bucket;
        int malformed = 0;
    };

    /// Where a listed server is reached, read from its entry's address.
    struct Endpoint {
        std::string address; ///< as listed, to notice a change
        bool valid = false;
        std::string host;
        std::uint16_t port = 0;
    };
    Endpoint endpointOf(const directory::ServerEntry& s) const;

    void handle(Session& s, const net::msg::ClientMessage& m);
    void hello(Session& s, const net::msg::Hello& m);
    void joinRandom(Session& s);
    void create(Session& s, const net::msg::CreateRoom& m);
    void join(Session& s, const net::msg::JoinRoom& m);
    /// Hands the client over to `pick`'s server with a ticket for `op` on `room`.
    void redirect(Session& s, net::Operation asked, net::Operation op, const Pick& pick, const std::string& room);
    void fail(Session& s, net::Operation op, std::int16_t code, std::string message);
    /// Ends the connection and forgets the session (any reference to it is gone after).
    void drop(PeerId peer, net::DisconnectReason reason);
    void notice(Session& s, std::int16_t code, std::string message);
    std::string freshRoomName();
    template <class M> void sendTo(const Session& s, const M& m);

    LobbyOptions _options;
    server::Transport& _transport;
    std::uint64_t _now = 0;
    Placement _placement;
    server::RoomCreationLimiter _roomCreations;
    LobbyStats _stats;
    std::unordered_map<PeerId, Session> _sessions;
    /// By server id, for the servers of the last snapshot (those left out too).
    std::unordered_map<std::string, Endpoint> _endpoints;
};

} // namespace zd::lobby
