/*
 * Each connection gets a session in onConnect; its messages then pass through onMessage for rate
 * and decoding, handle for the greeting check, and one handler per request. Room requests ask
 * Placement for a server and end in either redirect or fail. Time is whatever setTime stored last,
 * so it has to be set before events are fed in. Nothing here locks, so all calls belong on one
 * thread. A handler may drop its peer, which destroys the session it was given, so callers must
 * not touch the session afterwards.
 */
#include "LobbyCore.h"

#include "arena-server/ClientText.h"

#include "platform/core/Log.h"
#include "platform/net/ClientSettings.h"
#include "platform/net/MessageCodec.h"
#include "platform/net/ServerMessages.h"
#include "platform/ticket/Ticket.h"

#include <fmt/format.h>

namespace zd::lobby {

using namespace zd::net;

namespace {
// The count is kept for the whole session and is not reset by good messages: the 21st malformed
// one ends the connection.
constexpr int kMalformedLimit = 20;
} // namespace

// The limit is passed as a rate per second and a size of at least one: 10 a minute gives about
// 0.167 and 10, while 0.5 a minute gives about 0.0083 and 1, so a single creation still fits.
LobbyCore::LobbyCore(LobbyOptions options, server::Transport& transport)
    : _options(std::move(options)), _transport(transport),
      _roomCreations(_options.roomsPerMinute / 60.0, std::max(1.0, _options.roomsPerMinute)) {}

template <class M> void LobbyCore::sendTo(const Session& s, const M& m) {
    _transport.send(s.peer, kReliableChannel, encode(m));
}

void LobbyCore::onConnect(PeerId peer, std::string address) {
    Session s{server::TokenBucket(_options.messagesPerSecond, _options.messageBurst)};
    s.peer = peer;
    s.address = std::move(address);
    // Cuts at the last colon, so colons inside the host survive: "host:4000" gives "host". Without
    // a colon the whole text is kept. Room creations are limited by this value, so reconnecting
    // from another port does not start a new allowance.
    s.host = s.address.substr(0, s.address.rfind(':'));
    // Counting from the connection lets the silence limit catch a client that never sends
    // anything.
    s.heardMs = _now;
    _sessions.insert_or_assign(peer, std::move(s));
}

void LobbyCore::onDisconnect(PeerId peer) { _sessions.erase(peer); }

// Reads the endpoints of the previous snapshot, so update must not replace them until every server
// has been through here. Invalid results are reused as well, which keeps the warning from
// repeating.
LobbyCore::Endpoint LobbyCore::endpointOf(const directory::ServerEntry& s) const {
    // Snapshots come ten times a second: an address already read is not read (or warned of) again.
    if (auto known = _endpoints.find(s.id); known != _endpoints.end() && known->second.address == s.address)
        return known->second;
    Endpoint e;
    e.address = s.address;
    net::ClientSettings read;
    e.valid = read.setServer(s.address).ok();
    if (e.valid) {
        e.host = std::move(read.host);
        e.port = read.port;
    } else {
        log::warning("lobby: server {} in the directory has an address that is not HOST:PORT: '{}'",
                     server::escaped(s.id), server::escaped(s.address));
    }
    return e;
}

// Servers left out still get an entry in the new map, while servers no longer listed lose theirs.
// Rooms of a server left out stay in the snapshot, but Placement finds no server for them and
// passes them over.
void LobbyCore::update(directory::Snapshot snapshot) {
    std::unordered_map<std::string, Endpoint> endpoints;
    // A server whose address does not read is no place to send anyone.
    std::erase_if(snapshot.servers, [&](const directory::ServerEntry& s) {
        return !endpoints.insert_or_assign(s.id, endpointOf(s)).first->second.valid;
    });
    _endpoints = std::move(endpoints);
    _placement.update(std::move(snapshot), _now);
}

// Callers return straight after this, since their Session reference now points to an erased entry.
void LobbyCore::drop(PeerId peer, DisconnectReason reason) {
    _transport.disconnect(peer, reason);
    _sessions.erase(peer);
}

// Only reports, as the caller has to close the links. The limit is exclusive: with 10000 ms, a
// peer last heard at 5000 is listed from 15001.
std::vector<PeerId> LobbyCore::silent() const {
    std::vector<PeerId> out;
    for (const auto& [peer, s] : _sessions)
        if (_now - s.heardMs > _options.silenceTimeoutMs) out.push_back(peer);
    return out;
}

void LobbyCore::notice(Session& s, std::int16_t code, std::string message) {
    sendTo(s, msg::Notice{code, std::move(message)});
}

void LobbyCore::fail(Session& s, Operation op, std::int16_t code, std::string message) {
    ++_stats.failed;
    sendTo(s, msg::OpFailed{op, code, std::move(message)});
}

void LobbyCore::onMessage(PeerId peer, std::span<const std::uint8_t> bytes) {
    auto it = _sessions.find(peer);
    if (it == _sessions.end()) return;
    Session& s = it->second;
    // Set before the rate and decoding checks, so a client whose messages are dropped still counts
    // as alive.
    s.heardMs = _now;
    // The token is taken before decoding, so messages over the rate cost no parsing and do not add
    // to the malformed count.
    if (!s.bucket.take(_now)) return notice(s, code::RateLimited, "over the lobby's message rate; message dropped");
    auto decoded = decodeClientMessage(bytes);
    if (!decoded) {
        ++_stats.malformed;
        log::warning("lobby: dropped a malformed message from {}: {}", server::escaped(s.address), decoded.error());
        if (++s.malformed > kMalformedLimit) return drop(peer, DisconnectReason::Kicked);
        return notice(s, code::Malformed, "malformed message: " + decoded.error());
    }
    handle(s, *decoded);
}

void LobbyCore::handle(Session& s, const msg::ClientMessage& m) {
    // Hello is the one message accepted before the welcome; anything else from an unwelcomed peer
    // ends the connection.
    if (const auto* hi = std::get_if<msg::Hello>(&m)) return hello(s, *hi);
    if (!s.welcomed) return drop(s.peer, DisconnectReason::Kicked);
    std::visit(
        [&](const auto& x) {
            using M = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<M, msg::JoinLobby>) {
                s.lobby = x.name;
                s.inLobby = true;
                sendTo(s, msg::LobbyJoined{x.name});
            } else if constexpr (std::is_same_v<M, msg::LeaveLobby>) {
                s.inLobby = false;
                s.lobby.clear();
                sendTo(s, msg::LobbyLeft{});
            } else if constexpr (std::is_same_v<M, msg::SetRegion>) {
                // No reply is sent. The region steers later random joins and creations; joining by
                // name ignores it.
                s.region = x.region;
            } else if constexpr (std::is_same_v<M, msg::JoinRandomRoom>) {
                joinRandom(s);
            } else if constexpr (std::is_same_v<M, msg::CreateRoom>) {
                create(s, x);
            } else if constexpr (std::is_same_v<M, msg::JoinRoom>) {
                join(s, x);
            } else if constexpr (std::is_same_v<M, msg::LeaveRoom>) {
                fail(s, Operation::LeaveRoom, code::InvalidRequest, "not in a room");
            } else {
                notice(s, code::InvalidRequest, "this is a lobby: rooms are on the room servers it sends you to");
            }
        },
        m);
}

void LobbyCore::hello(Session& s, const msg::Hello& m) {
    if (s.welcomed) return notice(s, code::InvalidRequest, "hello sent twice");
    std::string why;
    if (m.magic != kProtocolMagic)
        why = "not an arena client";
    else if (m.version != kProtocolVersion)
        why = fmt::format("protocol version {} is not supported; this lobby speaks version {}", m.version,
                          kProtocolVersion);
    if (!why.empty()) {
        // The refusal goes out before drop, which erases the session it is addressed from.
        sendTo(s, msg::Refused{code::ProtocolMismatch, why});
        return drop(s.peer, DisconnectReason::ProtocolMismatch);
    }
    s.welcomed = true;
    // The room server checks the ticket against this id, so the lobby settles it.
    s.userId = m.userId.empty() ? "anon-" + ticket::newNonce().substr(0, 16) : m.userId;
    // The clock is cut to 32 bits here, so the value sent wraps after about 49.7 days.
    sendTo(s, msg::Welcome{kProtocolVersion, static_cast<std::uint32_t>(_now), s.userId, ServerRole::Lobby,
                           _options.region});
}

// The two operations differ for a random join: the client asked for JoinRandomRoom, but the ticket
// and the hand-over say JoinRoom with the room already chosen. The pick points into the current
// snapshot, so it must be used before the next update.
void LobbyCore::redirect(Session& s, Operation asked, Operation op, const Pick& pick, const std::string& room) {
    ticket::Ticket t;
    t.userId = s.userId;
    t.serverId = pick.server->id;
    t.request = op == Operation::CreateRoom ? ticket::Request::Create : ticket::Request::Join;
    t.room = room;
    // Wall-clock time, because the lobby's own clock starts with the process and means nothing to
    // another server.
    t.expiresAtMs = ticket::wallClockMs() + _options.ticketTtlMs;
    t.nonce = ticket::newNonce();
    // Placement picks only from the last snapshot, whose servers all have a valid endpoint.
    const Endpoint& to = _endpoints.at(pick.server->id);
    // Counts the player at once, so the next choice sees the place as used before a snapshot shows
    // it.
    _placement.sent(pick.server->id, server::roomKey(room), room, op == Operation::CreateRoom, _now);
    ++_stats.redirects;
    sendTo(s, msg::Redirect{asked, op, to.host, to.port, room, ticket::sign(t, _options.ticketSecret)});
}

void LobbyCore::joinRandom(Session& s) {
    // The client's own region wins; the lobby's is used when it gave none.
    const std::string region = s.region.empty() ? _options.region : s.region;
    auto pick = _placement.joinRandom(s.inLobby ? s.lobby : std::string(), region, _now);
    if (!pick) return fail(s, Operation::JoinRandomRoom, code::NoRandomMatch, "no open room with a free place");
    redirect(s, Operation::JoinRandomRoom, Operation::JoinRoom, *pick, pick->room);
}

std::string LobbyCore::freshRoomName() {
    // Unique across every server: names are how players find rooms through the lobby.
    for (;;) {
        // Tried again while the name belongs to a listed room or to one still being created.
        std::string name = "room-" + ticket::newNonce().substr(0, 12);
        if (!_placement.find(server::roomKey(name), _now)) return name;
    }
}

// The order of the checks matters: a bad or taken name is answered before the creation limiter is
// asked, while a request that then finds no server has already gone through it.
void LobbyCore::create(Session& s, const msg::CreateRoom& m) {
    auto clean = server::cleanRoomName(m.name);
    if (!clean) return fail(s, Operation::CreateRoom, code::InvalidRequest, clean.error());
    std::string name = clean->empty() ? freshRoomName() : *clean;
    if (_placement.find(server::roomKey(name), _now))
        return fail(s, Operation::CreateRoom, code::RoomNameTaken,
                    fmt::format("room '{}' already exists", server::escaped(name)));
    if (!_roomCreations.allow(s.host, _now))
        return fail(s, Operation::CreateRoom, code::TooManyRooms,
                    fmt::format("over {} rooms a minute from one address", _options.roomsPerMinute));
    const std::string region = s.region.empty() ? _options.region : s.region;
    auto pick = _placement.create(region, _now);
    if (!pick) return fail(s, Operation::CreateRoom, code::NoServer, "no room server has a free place");
    // Must come before redirect, whose call to sent would otherwise record the room without its
    // lobby and size. The last flag is false for a closed or hidden room, so random joins pass it
    // over while its name stays reserved.
    _placement.creating(pick->server->id, server::roomKey(name), name, s.inLobby ? s.lobby : std::string(),
                        m.options.maxPlayers, m.options.visible && m.options.open, _now);
    redirect(s, Operation::CreateRoom, Operation::CreateRoom, *pick, name);
}

void LobbyCore::join(Session& s, const msg::JoinRoom& m) {
    auto clean = server::cleanRoomName(m.name);
    if (!clean) return fail(s, Operation::JoinRoom, code::InvalidRequest, clean.error());
    // The hand-over uses the name stored with the room found, not the text the client typed.
    auto pick = _placement.find(server::roomKey(*clean), _now);
    if (!pick)
        return fail(s, Operation::JoinRoom, code::RoomDoesNotExist,
                    fmt::format("room '{}' does not exist", server::escaped(*clean)));
    // Full, closed or a kept place: the room's own server decides.
    redirect(s, Operation::JoinRoom, Operation::JoinRoom, *pick, pick->room);
}

} // namespace zd::lobby
