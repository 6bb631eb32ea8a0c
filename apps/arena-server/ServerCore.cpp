/*
 * Keeps the sessions and rooms of one server and decides what each client message does, while all
 * traffic leaves through Transport. A message goes from onMessage through admit (rate and size)
 * and the decoder to handle, which checks state and channel and picks the on overload for its
 * type. Sessions point at their room and name their actor by number. Handlers and tick share _now
 * as their clock and one memory meter. A kick erases the session, so a Session reference must not
 * be used after it.
 */
#include "ServerCore.h"

#include "ClientText.h"

#include "platform/core/Log.h"
#include "platform/net/MessageCodec.h"
#include "platform/net/StreamCodec.h"

#include <algorithm>
#include <malloc.h>

namespace zd::server {

using namespace zd::net;

namespace {
// Refusals answered per client and second; past that they are only counted.
constexpr int kNoticesPerSecond = 30;
// Shared by all clients, whereas the notice cap is counted in each session.
constexpr int kLogLinesPerSecond = 100;

// Cuts at the last colon, so "host:5000" gives "host" and colons inside the host part stay.
std::string hostOf(const std::string& address) {
    auto colon = address.rfind(':');
    return colon == std::string::npos ? address : address.substr(0, colon);
}

std::string mib(std::size_t bytes) { return fmt::format("{:.1f} MiB", static_cast<double>(bytes) / (1 << 20)); }
} // namespace

// The options are moved in first and the other members read _options, which therefore has to be
// declared before them. Room creations refill at a sixtieth of the per-minute figure each second:
// 30 a minute is 0.5 a second. The second argument stays at 1 or more, so that a limit below one a
// minute still lets a room through.
ServerCore::ServerCore(ServerOptions options, Transport& transport, StatusSink status)
    : _options(std::move(options)), _transport(transport), _status(std::move(status)),
      _helloLimitMs(_options.handshakeTimeoutMs), _memory(_options.memoryBudgetBytes),
      _roomCreations(_options.roomsPerMinute / 60.0, std::max(1.0, _options.roomsPerMinute)) {
    // Having a ticket check also closes the plain create and join requests, see allowsPlainJoin.
    if (!_options.ticketSecret.empty()) _tickets.emplace(_options.ticketSecret, _options.serverId);
}

void ServerCore::changed(const ServerRoom& room) {
    if (_observer) _observer->roomChanged(room);
}

void ServerCore::status(std::string_view line) {
    if (_status) _status(line);
}

// Reads the room through the session, so it has to be called before the session leaves its room.
std::string ServerCore::who(const Session& s) const {
    if (s.room) return fmt::format("actor {} in {} ({})", s.actor, escaped(s.room->name), s.address);
    return fmt::format("peer {}", s.address);
}

// Two 64-bit halves, zero-padded to 32 hex digits in all. The memory check in createRoom counts on
// that length.
std::string ServerCore::newSecret() {
    std::uint64_t a = (static_cast<std::uint64_t>(_secrets()) << 32) ^ _secrets();
    std::uint64_t b = (static_cast<std::uint64_t>(_secrets()) << 32) ^ _secrets();
    return fmt::format("{:016x}{:016x}", a, b);
}

// Counts one message per recipient, not one per call.
void ServerCore::sendBytes(std::span<const PeerId> peers, std::uint8_t channel, std::span<const std::uint8_t> bytes) {
    _transport.sendMany(peers, channel, bytes);
    _stats.messagesOut += peers.size();
}

void ServerCore::onConnect(PeerId peer, std::string address) {
    // Checked before anything is stored, so a refused peer has no session and its later events are
    // ignored.
    if (!_memory.fitsStored(footprint::kSession)) {
        status(fmt::format("refused peer {}: the memory budget of {} is spent", address, mib(_memory.budget())));
        _transport.disconnect(peer, DisconnectReason::ServerFull);
        return;
    }
    // The second bucket has the same figure for rate and burst, so a client that received nothing
    // for a while saves up one second's worth at most.
    Session s{TokenBucket(_options.messagesPerSecond, _options.messageBurst),
              TokenBucket(_options.receiveBytesPerSecond, _options.receiveBytesPerSecond)};
    s.peer = peer;
    s.address = std::move(address);
    // Taken from s.address because the parameter has just been moved from.
    s.host = hostOf(s.address);
    s.connectedMs = _now;
    s.windowStartMs = _now;
    status(fmt::format("peer {} connected", s.address));
    _memory.charge(footprint::kSession);
    // A session already stored under this id is about to be replaced, so its charge is given back
    // and the meter keeps one charge per session.
    if (_sessions.count(peer)) _memory.release(footprint::kSession);
    _sessions.insert_or_assign(peer, std::move(s));
    if (_observer) _observer->loadChanged(_sessions.size());
}

// A silence of 0 means the connection was closed; anything else means it timed out. After a kick
// the session is already gone, and a late report for that peer ends at the lookup.
void ServerCore::onDisconnect(PeerId peer, std::uint32_t silentForMs) {
    auto it = _sessions.find(peer);
    if (it == _sessions.end()) return;
    status(fmt::format("peer {} {}", it->second.address, silentForMs ? "timed out" : "disconnected"));
    dropSession(peer, silentForMs);
}

// leaveRoom is told when the client was last heard: at time 10000 with 4000 ms of silence that is
// 6000. The silence is capped at _now because the unsigned subtraction would otherwise wrap.
void ServerCore::dropSession(PeerId peer, std::uint32_t silentForMs, bool keepPlace) {
    auto it = _sessions.find(peer);
    if (it == _sessions.end()) return;
    // A client that vanished without leaving keeps its place for the time to live, counted
    // from when it was last heard, so a silent player is gone one time to live after it went quiet.
    // One cut off for misbehaving gives up its places: it would only come back for more.
    if (it->second.room) leaveRoom(it->second, keepPlace, _now - std::min<std::uint64_t>(silentForMs, _now));
    // The session may also hold an inactive place in a room it left earlier; that one goes too
    // unless places are kept.
    if (!keepPlace) releaseHeldPlace(it->second);
    _sessions.erase(it);
    _memory.release(footprint::kSession);
    if (_observer) _observer->loadChanged(_sessions.size());
}

// Erases the session, so callers must not touch s afterwards. The status line comes first because
// who needs the room, and the peer id is copied because s is gone before this returns.
void ServerCore::kick(Session& s, DisconnectReason reason, std::string_view why, bool keepPlace) {
    status(fmt::format("dropped {}: {}", who(s), why));
    PeerId peer = s.peer;
    _transport.disconnect(peer, reason);
    dropSession(peer, 0, keepPlace);
}

// Counts a refusal and tells the client, but leaves the session alive; ending it is up to the
// caller. noticesInWindow starts again when admit opens a new window.
void ServerCore::refuse(Session& s, Refusal kind, std::int16_t code, std::string_view why) {
    ++_stats.refused[static_cast<std::size_t>(kind)];
    // Counting never stops; the log and the notices are capped so a flood cannot turn into one.
    if (s.noticesInWindow++ < kNoticesPerSecond) {
        // Many clients at once must not turn the log into the flood either.
        if (_now - _logWindowMs >= 1000) {
            // Written when the first refusal of a new window arrives, so after a quiet stretch it
            // can appear much later than the refusals it counts.
            if (_unlogged) log::warning("{} more refusals in the last second were not logged", _unlogged);
            _logWindowMs = _now;
            _logged = _unlogged = 0;
        }
        if (_logged++ < kLogLinesPerSecond)
            log::warning("refused {} from {}: {}", toString(kind), who(s), why);
        else
            ++_unlogged;
        // Sent even when the log line was held back, since the two caps are separate.
        sendTo(s, msg::Notice{code, std::string(why)});
    }
}

// For a request the client waits on: the answer names the operation, and unlike refuse it adds
// nothing to the refusal counts.
void ServerCore::failOp(Session& s, Operation op, std::int16_t code, std::string message) {
    sendTo(s, msg::OpFailed{op, code, std::move(message)});
}

// Returns whether the message may be decoded. On false the session may already have been erased by
// a kick, so the caller has to return without using s.
bool ServerCore::admit(Session& s, std::size_t bytes) {
    if (_now - s.windowStartMs >= 1000) {
        // A whole window without a drop (or with no message at all): back within the rate.
        if (s.droppedInWindow == 0 || _now - s.windowStartMs >= 2000) s.droppingSinceMs = 0;
        s.windowStartMs = _now;
        s.droppedInWindow = 0;
        s.noticesInWindow = 0;
    }
    // The token is taken before the size is looked at, so an oversized message counts against the
    // rate as well.
    if (!s.bucket.take(_now)) {
        // At 50 messages a second, the 151st dropped message within one window ends the
        // connection. A client that drops fewer is still cut off once the dropping has gone on for
        // longer than rateGraceMs.
        ++s.droppedInWindow;
        if (s.droppingSinceMs == 0) s.droppingSinceMs = _now;
        refuse(s, Refusal::RateLimited, code::RateLimited,
               fmt::format("over {} messages a second; message dropped", _options.messagesPerSecond));
        // Far past the limit is no longer a busy client but a flood; and a client that stays
        // over the limit past the grace is no longer busy either.
        if (s.droppedInWindow > 3 * _options.messagesPerSecond)
            kick(s, DisconnectReason::Kicked, "message flood");
        else if (_now - s.droppingSinceMs > _options.rateGraceMs)
            kick(s, DisconnectReason::Kicked,
                 fmt::format("over {} messages a second for more than {} ms", _options.messagesPerSecond,
                             _options.rateGraceMs));
        return false;
    }
    if (bytes > _options.maxMessageBytes) {
        refuse(s, Refusal::TooLarge, code::LimitExceeded,
               fmt::format("message of {} bytes is over the {}-byte limit", bytes, _options.maxMessageBytes));
        return false;
    }
    return true;
}

void ServerCore::onMessage(PeerId peer, std::uint8_t channel, std::span<const std::uint8_t> bytes) {
    auto it = _sessions.find(peer);
    // Messages from a peer without a session, such as one just kicked, are ignored and not
    // counted.
    if (it == _sessions.end()) return;
    Session& s = it->second;
    ++_stats.messagesIn;
    if (!admit(s, bytes.size())) return;
    auto decoded = decodeClientMessage(bytes);
    if (!decoded) {
        refuse(s, Refusal::Malformed, code::Malformed, fmt::format("malformed message: {}", decoded.error()));
        // The 51st malformed message ends the session. The refusal above has to come first, as it
        // still needs s.
        if (++s.malformed > 50) kick(s, DisconnectReason::Kicked, "too many malformed messages");
        return;
    }
    _inBytes = bytes.size();
    handle(s, *decoded, channel);
}

void ServerCore::handle(Session& s, const msg::ClientMessage& m, std::uint8_t channel) {
    bool isHello = std::holds_alternative<msg::Hello>(m);
    // Equal in two cases: a welcomed client says hello again, which is only refused, or a client
    // that has not been welcomed sends something else, which ends the connection.
    if (s.welcomed == isHello) {
        if (isHello)
            refuse(s, Refusal::BadState, code::InvalidRequest, "hello sent twice");
        else
            kick(s, DisconnectReason::Kicked, "spoke before hello");
        return;
    }
    // State deltas belong on the unreliable channel, everything else (state bases too) on the ordered one.
    const auto* stream = std::get_if<msg::Stream>(&m);
    // A stream message with an empty payload does not count as a delta.
    const bool delta = stream && !stream->payload.empty() && stream->payload[0] == static_cast<std::uint8_t>(StreamKind::Delta);
    if (delta != (channel == kStreamChannel)) {
        refuse(s, Refusal::Malformed, code::Malformed, fmt::format("message on the wrong channel {}", channel));
        return;
    }
    // Every message type needs an on overload; a type without one fails to compile here.
    std::visit([&](const auto& x) { on(s, x); }, m);
}

void ServerCore::on(Session& s, const msg::Hello& m) {
    std::string why;
    // The magic is checked before the version, because the version number of something that is not
    // an arena client says nothing.
    if (m.magic != kProtocolMagic)
        why = fmt::format("not an arena client: its hello starts with {:#010x} instead of {:#010x}", m.magic,
                          kProtocolMagic);
    else if (m.version != kProtocolVersion)
        why = fmt::format("protocol version {} is not supported; this server speaks version {}", m.version,
                          kProtocolVersion);
    if (!why.empty()) {
        status(fmt::format("refused peer {}: {}", s.address, why));
        // Queued before the disconnect, so that the client can learn the reason. The peer id is
        // copied next because dropSession erases s.
        sendTo(s, msg::Refused{code::ProtocolMismatch, why});
        PeerId peer = s.peer;
        _transport.disconnect(peer, DisconnectReason::ProtocolMismatch);
        dropSession(peer, 0);
        return;
    }
    // From here on handle accepts other messages, and tick no longer drops the client for a
    // missing hello.
    s.welcomed = true;
    // Not guessable, so an anonymous player cannot be named by another.
    s.userId = m.userId.empty() ? "anon-" + newSecret().substr(0, 16) : m.userId;
    s.nickname = m.nickname;
    // The server time is cut to 32 bits and so wraps after about 49.7 days.
    sendTo(s, msg::Welcome{kProtocolVersion, static_cast<std::uint32_t>(_now), s.userId, ServerRole::Room,
                           _options.region});
}

// Joining a second lobby simply replaces the first. The name decides which rooms a random join
// considers and is given to the rooms this client creates.
void ServerCore::on(Session& s, const msg::JoinLobby& m) {
    if (s.room) return failOp(s, Operation::JoinLobby, code::InvalidRequest, "already in a room");
    s.lobby = m.name;
    s.inLobby = true;
    sendTo(s, msg::LobbyJoined{m.name});
}

void ServerCore::on(Session& s, const msg::LeaveLobby&) {
    if (!s.inLobby) return refuse(s, Refusal::BadState, code::InvalidRequest, "not in a lobby");
    s.inLobby = false;
    s.lobby.clear();
    sendTo(s, msg::LobbyLeft{});
}

// Sends the failure itself, so callers only have to return on false.
bool ServerCore::canMatchmake(Session& s, Operation op) {
    if (!s.room) return true;
    failOp(s, op, code::InvalidRequest, "already in a room");
    return false;
}

// A null result means that the client has already been answered.
ServerRoom* ServerCore::findRoom(Session& s, Operation op, std::string_view name) {
    auto clean = cleanRoomName(name);
    if (!clean) {
        failOp(s, op, code::InvalidRequest, clean.error());
        return nullptr;
    }
    // Rooms are stored under roomKey of the cleaned name, so lookups have to go through the same
    // two steps.
    auto it = _rooms.find(roomKey(*clean));
    if (it == _rooms.end()) {
        failOp(s, op, code::RoomDoesNotExist, fmt::format("room '{}' does not exist", escaped(*clean)));
        return nullptr;
    }
    // The map owns rooms through unique_ptr, so this pointer stays good while other rooms come and
    // go, until this room itself is removed.
    return it->second.get();
}

bool ServerCore::allowsPlainJoin(Session& s, Operation op) {
    if (!_tickets) return true;
    failOp(s, op, code::Forbidden, "this server takes players through its lobby only");
    return false;
}

void ServerCore::on(Session& s, const msg::CreateRoom& m) {
    if (!canMatchmake(s, Operation::CreateRoom) || !allowsPlainJoin(s, Operation::CreateRoom)) return;
    createRoom(s, m.name, m.options, true);
}

// The address's creation limit is asked last, so a request refused for its name, the room count or
// memory does not use up any of it.
void ServerCore::createRoom(Session& s, std::string_view requested, const RoomOptions& asked, bool limited) {
    auto clean = cleanRoomName(requested);
    if (!clean) return failOp(s, Operation::CreateRoom, code::InvalidRequest, clean.error());
    if (_rooms.size() >= _options.maxRooms)
        return failOp(s, Operation::CreateRoom, code::TooManyRooms,
                      fmt::format("the server holds its maximum of {} rooms", _options.maxRooms));
    std::string name = *clean;
    // Runs only when no name was asked for, and counts on past names in use: with room-1 taken,
    // the next try is room-2. The counter is never set back here, so the number of a removed room
    // is not handed out again.
    while (name.empty() || (clean->empty() && _rooms.count(roomKey(name))))
        name = fmt::format("room-{}", ++_roomNames);
    if (_rooms.count(roomKey(name)))
        return failOp(s, Operation::CreateRoom, code::RoomNameTaken,
                      fmt::format("room '{}' already exists", escaped(name)));
    // Asks for the room and its first player together; the 32 letters stand in for the token that
    // newSecret will make.
    if (!_memory.fitsStored(footprint::kRoom + actorBytes(s.userId, s.nickname, std::string(32, 'x'))))
        return failOp(s, Operation::CreateRoom, code::TooManyRooms,
                      fmt::format("the server's memory budget of {} is spent", mib(_memory.budget())));
    // A lobby's ticket was limited where it was issued; here every player would share one address.
    if (limited && !_roomCreations.allow(s.host, _now))
        return failOp(s, Operation::CreateRoom, code::TooManyRooms,
                      fmt::format("over {} rooms a minute from one address", _options.roomsPerMinute));
    RoomOptions options = asked;
    // Zero means the server's maximum, and a larger wish is cut down rather than refused: with a
    // maximum of 16, both 0 and 40 become 16 while 8 stays.
    if (options.maxPlayers == 0 || options.maxPlayers > _options.maxPlayersPerRoom)
        options.maxPlayers = _options.maxPlayersPerRoom;
    options.playerTtlMs = std::clamp(options.playerTtlMs, 0, _options.maxTtlMs);
    options.emptyRoomTtlMs = std::clamp(options.emptyRoomTtlMs, 0, _options.maxTtlMs);
    // The rising order number lets a random join find the oldest room.
    auto room = std::make_unique<ServerRoom>(name, s.inLobby ? s.lobby : std::string(), options, ++_roomOrder,
                                             _memory);
    // Taken before the pointer is moved into the map; the room itself does not move.
    ServerRoom& r = *room;
    _rooms.emplace(roomKey(name), std::move(room));
    status(fmt::format("room {} created by {} (max {} players, player ttl {} ms, empty ttl {} ms)", escaped(name),
                       s.address, options.maxPlayers, options.playerTtlMs, options.emptyRoomTtlMs));
    // The creator enters like any other new player. The observer is told at the end of that call,
    // so it first hears of the room with a player in it.
    joinAsNewActor(s, r);
}

void ServerCore::on(Session& s, const msg::JoinRoom& m) {
    if (!canMatchmake(s, Operation::JoinRoom) || !allowsPlainJoin(s, Operation::JoinRoom)) return;
    joinRoom(s, m.name, m.token);
}

void ServerCore::joinRoom(Session& s, std::string_view name, const std::string& token) {
    ServerRoom* found = findRoom(s, Operation::JoinRoom, name);
    if (!found) return;
    ServerRoom& room = *found;
    // Only the token takes a place back; without it (or with a stale one) this is a new player.
    if (Actor* back = token.empty() ? nullptr : room.actorWithToken(token)) {
        // The old connection is kicked with its place kept. That can still remove the actor when
        // the room has no player time to live, which would leave the pointer dangling, so the
        // token is looked up again.
        if (back->active) {
            // The player on a new connection: its old one is dead but not yet timed out here.
            auto old = _sessions.find(back->peer);
            if (old != _sessions.end())
                kick(old->second, DisconnectReason::Kicked, "replaced by a new connection of the same player", true);
            back = room.actorWithToken(token); // kept inactive, unless the room keeps no one
        }
        // Comes before the open and free-place checks, so a returning player gets back into a
        // closed or full room.
        if (back) return rejoin(s, room, *back);
    }
    if (!room.open)
        return failOp(s, Operation::JoinRoom, code::RoomClosed, fmt::format("room '{}' is closed", escaped(room.name)));
    if (!room.hasFreePlace())
        return failOp(s, Operation::JoinRoom, code::RoomFull, fmt::format("room '{}' is full", escaped(room.name)));
    joinAsNewActor(s, room);
}

void ServerCore::rejoin(Session& s, ServerRoom& room, Actor& back) {
    // Passing the place itself as the one to keep stops a client that left as inactive from
    // deleting the place it is now coming back to.
    releaseHeldPlace(s, &back);
    back.active = true;
    back.peer = s.peer;
    back.heldBy = 0;
    back.nickname = s.nickname.empty() ? back.nickname : s.nickname;
    s.room = &room;
    s.actor = back.number;
    s.inLobby = false;
    // Stops the empty-room countdown that tick follows.
    room.emptySinceMs = 0;
    if (room.master == 0) room.master = back.number;
    status(fmt::format("player {} rejoined {}", back.number, escaped(room.name)));
    sendJoin(s, room, true);
    changed(room);
}

void ServerCore::on(Session& s, const msg::JoinRandomRoom&) {
    if (!canMatchmake(s, Operation::JoinRandomRoom) || !allowsPlainJoin(s, Operation::JoinRandomRoom)) return;
    std::string lobby = s.inLobby ? s.lobby : std::string();
    ServerRoom* best = nullptr;
    // Fill the oldest room first, so players meet instead of spreading out.
    for (auto& [name, room] : _rooms) {
        // The lobby must match exactly, so a client outside any lobby finds only rooms created
        // outside one.
        if (room->lobby != lobby || !room->open || !room->visible || !room->hasFreePlace()) continue;
        // A room waiting out its empty time has nobody to meet.
        if (room->activeCount() == 0) continue;
        if (!best || room->order < best->order) best = room.get();
    }
    if (!best) return failOp(s, Operation::JoinRandomRoom, code::NoRandomMatch, "no open room with a free place");
    joinAsNewActor(s, *best);
}

void ServerCore::releaseHeldPlace(Session& s, const Actor* keep) {
    if (s.heldRoom.empty()) return;
    auto it = _rooms.find(s.heldRoom);
    std::int32_t number = s.heldActor;
    // The session's note is cleared whatever happens next, so a stale one is not tried twice.
    s.heldRoom.clear();
    s.heldActor = 0;
    if (it == _rooms.end()) return;
    ServerRoom& room = *it->second;
    Actor* held = room.actor(number);
    // The place may have been taken back by another connection, or the room name may now belong to
    // a newer room. Only an inactive actor still marked with this peer is removed; rejoin sets the
    // mark to 0.
    if (!held || held == keep || held->active || held->heldBy != s.peer) return;
    status(fmt::format("player {} of {} given up: its connection took another place", number, escaped(room.name)));
    removeActor(room, number);
}

void ServerCore::joinAsNewActor(Session& s, ServerRoom& room) {
    // One connection, one place: whatever it left inactive elsewhere goes now.
    releaseHeldPlace(s);
    // Free places are not checked here; callers do that, or pass a room they have just made.
    Actor& a = room.addActor(s.userId, s.nickname, newSecret(), s.peer);
    s.room = &room;
    s.actor = a.number;
    s.inLobby = false;
    room.emptySinceMs = 0;
    if (room.master == 0) room.master = a.number;
    status(fmt::format("player {} ({}) joined {} [{} of {}]", a.number, s.address, escaped(room.name),
                       room.activeCount(), room.options.maxPlayers));
    sendJoin(s, room, false);
    changed(room);
}

void ServerCore::sendJoin(Session& s, ServerRoom& room, bool rejoined) {
    // The joiner gets the room's properties, then every player's, then the stored creations,
    // all on the ordered channel before anything that happens after the join.
    const Actor* a = room.actor(s.actor);
    // The player count includes inactive players and the joiner, and so equals the number of
    // RoomPlayer messages that follow.
    msg::RoomJoined joined{room.name,
                           room.options,
                           room.open,
                           room.visible,
                           room.master,
                           s.actor,
                           static_cast<std::uint16_t>(room.actors().size()),
                           room.nextRoomViewId,
                           room.properties(),
                           a->token};
    sendTo(s, joined);
    for (const auto& [n, other] : room.actors())
        sendTo(s, msg::RoomPlayer{{other.number, other.nickname, !other.active, other.properties}});
    for (const NetObject& o : room.objects()) {
        // The creation goes out in its stored bytes without passing through sendTo, so it is
        // counted by hand.
        _transport.send(s.peer, kReliableChannel, o.creation);
        ++_stats.messagesOut;
    }
    broadcast(room, msg::PlayerEntered{{a->number, a->nickname, false, a->properties}}, s.actor);
    (void)rejoined;
}

void ServerCore::on(Session& s, const msg::LeaveRoom& m) {
    if (!s.room) return failOp(s, Operation::LeaveRoom, code::InvalidRequest, "not in a room");
    // Copied now, because leaveRoom clears s.room.
    std::string key = roomKey(s.room->name);
    if (Actor* kept = leaveRoom(s, m.becomeInactive, _now)) {
        // Ties the inactive place to this connection, so that taking another place gives it up.
        // This has to follow leaveRoom, which returns null when no place was kept.
        kept->heldBy = s.peer;
        s.heldRoom = key;
        s.heldActor = kept->number;
    }
    sendTo(s, msg::RoomLeft{});
}

// Takes the session out of its room and returns the actor if its place is kept, else null. With a
// time to live of 10000 ms, last heard at 6000 and now at 10000, the place lasts until 16000,
// which is 6000 ms more. If that moment has already passed, the actor is removed at once.
Actor* ServerCore::leaveRoom(Session& s, bool becomeInactive, std::uint64_t heardMs) {
    ServerRoom& room = *s.room;
    Actor* a = room.actor(s.actor);
    s.room = nullptr;
    std::int32_t number = s.actor;
    s.actor = 0;
    if (!a) return nullptr;
    std::uint64_t until = heardMs + static_cast<std::uint64_t>(room.options.playerTtlMs);
    bool keep = becomeInactive && room.options.playerTtlMs > 0 && until > _now;
    a->active = false;
    a->peer = 0;
    a->inactiveUntilMs = until;
    // Chosen after the actor was marked inactive, so the leaver cannot be picked again, and before
    // the broadcast, which carries the new master.
    if (room.master == number) room.master = room.lowestActive();
    broadcast(room, msg::PlayerLeft{number, keep, room.master});
    if (keep) {
        status(fmt::format("player {} left {} (inactive for {} ms)", number, escaped(room.name), until - _now));
    } else {
        removeActor(room, number);
        a = nullptr;
    }
    if (room.activeCount() == 0 && room.emptySinceMs == 0) {
        // Zero means the room is not empty, so a room emptied at time 0 is noted as 1.
        room.emptySinceMs = std::max<std::uint64_t>(_now, 1);
        status(fmt::format("room {} is empty", escaped(room.name)));
    }
    // removeActor has already told the observer in the other case.
    if (a) changed(room);
    return a;
}

// Objects go before their owner, so clients hear of each destroyed object before the player's
// removal. Pointers to the actor are dead after this.
void ServerCore::removeActor(ServerRoom& room, std::int32_t actor) {
    for (std::int32_t viewId : room.objectsOwnedBy(actor)) {
        room.removeObject(viewId);
        broadcast(room, msg::Destroyed{viewId});
    }
    room.removeActor(actor);
    broadcast(room, msg::PlayerRemoved{actor});
    status(fmt::format("player {} removed from {}", actor, escaped(room.name)));
    changed(room);
}

void ServerCore::removeRoom(const std::string& key) {
    auto it = _rooms.find(key);
    if (it == _rooms.end()) return;
    // Size and name are read for the status line before the erase destroys the room.
    std::size_t freed = it->second->bytes();
    std::string name = it->second->name;
    _rooms.erase(it);
    if (_observer) _observer->roomRemoved(key);

    status(fmt::format("room {} removed ({} KiB freed; {} of {} in use)", escaped(name), freed / 1024,
                       mib(_memory.used()), mib(_memory.budget())));
}

void ServerCore::tick() {
    // Removal waits until the loop is over, since erasing would break the iteration. The keys are
    // copies because removeRoom still uses its key after the room is gone.
    std::vector<std::string> gone;
    for (auto& [key, room] : _rooms) {
        // Collected first, because removeActor changes the table being walked.
        std::vector<std::int32_t> expired;
        for (const auto& [n, a] : room->actors())
            if (!a.active && a.inactiveUntilMs <= _now) expired.push_back(n);
        for (std::int32_t n : expired) removeActor(*room, n);
        if (room->emptySinceMs && room->nextExpiryMs() == 0 &&
            _now >= room->emptySinceMs + static_cast<std::uint64_t>(room->options.emptyRoomTtlMs))
            gone.push_back(key);
    }
    for (const auto& key : gone) removeRoom(key);
    // Hand what gone rooms held back to the system, not only to the allocator's free lists.
    // A trim of a scattered heap stalls the loop for milliseconds: once freeing has paused
    // for a second, and no more than every ten seconds while it goes on.
    if (_memory.released() != _releasedSeen) {
        _releasedSeen = _memory.released();
        _lastFreeMs = _now;
    }
    // Waits for at least 1 MiB to be released since the last trim, so small changes do not cause
    // one.
    if (_releasedSeen - _releasedAtTrim >= (1u << 20) &&
        (_now - _lastFreeMs >= 1000 || _now - _lastTrimMs >= 10'000)) {
        _releasedAtTrim = _releasedSeen;
        _lastTrimMs = _now;
        malloc_trim(0);
    }

    // Collected first, because kick erases from _sessions.
    std::vector<PeerId> mute;
    for (auto& [peer, s] : _sessions)
        if (!s.welcomed && _now - s.connectedMs > _helloLimitMs) mute.push_back(peer);
    for (PeerId peer : mute) kick(_sessions.at(peer), DisconnectReason::Kicked, "no hello in time");
}

// In a room that keeps players, their time to live is the limit, raised to at least 1000 ms: 500
// becomes 1000. A player dropped after that much silence has used up its time to live, so
// leaveRoom keeps no place for it.
std::uint32_t ServerCore::silenceLimitMs(PeerId peer) const {
    auto it = _sessions.find(peer);
    if (it != _sessions.end() && it->second.room && it->second.room->options.playerTtlMs > 0)
        return static_cast<std::uint32_t>(std::max(it->second.room->options.playerTtlMs, 1000));
    return _options.silenceTimeoutMs;
}

// Also false for a peer without a session.
bool ServerCore::isWelcomed(PeerId peer) const {
    auto it = _sessions.find(peer);
    return it != _sessions.end() && it->second.welcomed;
}

void ServerCore::on(Session& s, const msg::SetRegion&) {
    refuse(s, Refusal::BadState, code::InvalidRequest, "a room server takes no region; tell the lobby");
}

void ServerCore::on(Session& s, const msg::TicketJoin& m) {
    // An operation other than the two allowed is answered as a join, then turned away below before
    // the ticket is redeemed.
    const Operation op = m.op == Operation::CreateRoom ? Operation::CreateRoom : Operation::JoinRoom;
    if (!canMatchmake(s, op)) return;
    if (!_tickets) return failOp(s, op, code::Forbidden, "this server takes no tickets");
    if (m.op != Operation::CreateRoom && m.op != Operation::JoinRoom)
        return failOp(s, op, code::InvalidRequest, "a ticket creates or joins a room");
    const auto request = op == Operation::CreateRoom ? ticket::Request::Create : ticket::Request::Join;
    // Wall time rather than _now, since the lobby that issued the ticket is another process with a
    // clock of its own.
    auto wall = ticket::wallClockMs();
    auto redeemed = _tickets->redeem(m.ticket, s.userId, request, m.room, wall);
    if (!redeemed) {
        // Counted by hand, because refuse would send a notice on top of the failed operation.
        ++_stats.refused[static_cast<std::size_t>(Refusal::Ticket)];
        status(fmt::format("refused a ticket from {}: {}", who(s), redeemed.error()));
        return failOp(s, op, code::TicketRefused, "ticket refused: " + redeemed.error());
    }
    if (op == Operation::CreateRoom) {
        // The room belongs to the lobby the player was in there, so others looking there find it.
        s.lobby = m.lobby;
        s.inLobby = !m.lobby.empty();
        return createRoom(s, m.room, m.options, false);
    }
    // Goes straight to joinRoom, past allowsPlainJoin, which would refuse it while tickets are in
    // use.
    joinRoom(s, m.room, m.token);
}

// Ends everything without leaveRoom, so no departures are broadcast and the observer is not told.
void ServerCore::shutdown() {
    std::vector<PeerId> peers;
    for (auto& [peer, s] : _sessions) peers.push_back(peer);
    for (PeerId peer : peers) _transport.disconnect(peer, DisconnectReason::ServerShutdown);
    // Sessions hold plain pointers into the rooms, so they go first. Releasing all that is still
    // held comes last and brings the meter's stored part to zero.
    _sessions.clear();
    _rooms.clear();
    _memory.release(_memory.held());
}

} // namespace zd::server
