// ServerCore: what a player may do inside its room, and what it may not.
#include "ClientText.h"
#include "Limits.h"
#include "ServerCore.h"

#include "platform/net/MessageCodec.h"
#include "platform/net/StreamCodec.h"
#include "platform/net/StreamReader.h"

#include <fmt/format.h>

namespace zd::server {

using namespace zd::net;

// The share is one receiver's allowance divided by the other active players. At the default 262144
// bytes a second and five active players, four others share it, so each sender gets 65536. The
// message is counted once against the share, which is a rate per receiver, but once per receiver
// against memory, where the copies add up. A false result means the refusal was already sent, so
// callers just stop.
bool ServerCore::mayRelay(Session& s, ServerRoom& room, std::size_t bytes, std::size_t receivers) {
    if (receivers == 0) return true;
    // Each player may be sent so much a second; every other member gets an equal part of that,
    // so one loud sender slows only itself and never buries the others' updates.
    double others = std::max(1, room.activeCount() - 1);
    double share = _options.receiveBytesPerSecond / others;
    // The share is set anew for each message because it shifts as players come and go. The burst
    // is at least one maximum-size message; with a smaller one, a low share could leave a large
    // but legal message impossible to send.
    s.relayBytes.setRate(_now, share, std::max(share, static_cast<double>(_options.maxMessageBytes)));
    if (!s.relayBytes.take(_now, static_cast<double>(bytes))) {
        refuse(s, Refusal::OverShare, code::RateLimited,
               fmt::format("over its share of {:.0f} bytes a second to each player of room {}; message dropped",
                           share, escaped(room.name)));
        return false;
    }
    if (!_memory.fits(bytes * receivers)) {
        refuse(s, Refusal::Memory, code::LimitExceeded,
               "the server's memory for queued messages is spent; message dropped");
        return false;
    }
    return true;
}

namespace {

/// Each expected key still holds its value; a missing key holds absent and integer 0
/// (a start position nobody has claimed reads either way).
bool holdsExpected(const PropertyTable& table, const PropertyTable& expected) {
    // An empty expectation holds, which makes the write unconditional. For a key the table lacks,
    // expecting integer 0 passes and expecting 3 fails.
    for (const auto& [key, want] : expected) {
        auto it = table.find(key);
        if (it == table.end()) {
            if (!want.isAbsent() && want != Value(std::int32_t(0))) return false;
        } else if (it->second != want) {
            return false;
        }
    }
    return true;
}

} // namespace

// A compare-and-set write: the checks and the comparison all come before the table is touched, so
// a refused or failed write changes nothing. A failed comparison is a normal outcome rather than a
// refusal, and the sender hears of it only if it gave a nonzero request id.
void ServerCore::on(Session& s, const msg::SetProperties& m) {
    if (!s.room) return refuse(s, Refusal::BadState, code::InvalidRequest, "property write outside a room");
    ServerRoom& room = *s.room;
    const PropertyTable* table = room.table(m.actor);
    if (!table)
        return refuse(s, Refusal::UnknownPlayer, code::Forbidden,
                      fmt::format("no player {} in room {}", m.actor, escaped(room.name)));
    if (auto why = checkPropertyWrite(*table, m.changes, _options))
        return refuse(s, Refusal::Limit, code::LimitExceeded, *why);
    if (m.expected.size() > _options.maxPropertiesPerTable)
        return refuse(s, Refusal::Limit, code::LimitExceeded, "too many expected values in one write");
    if (!holdsExpected(*table, m.expected)) {
        if (m.requestId) sendTo(s, msg::WriteResult{m.requestId, false});
        return;
    }
    // Only growth is held against the budget, so a write that shrinks the table still gets past
    // this check when memory is spent.
    std::ptrdiff_t growth = footprint::growth(*table, m.changes);
    if (growth > 0 && !_memory.fitsStored(static_cast<std::size_t>(growth)))
        return refuse(s, Refusal::Memory, code::LimitExceeded,
                      "the server's memory budget is spent; the properties were not stored");
    // The sender is counted as a receiver here because the broadcast below leaves nobody out. Its
    // write result is sent after that change.
    if (!mayRelay(s, room, _inBytes, static_cast<std::size_t>(room.activeCount()))) return;
    room.writeProperties(m.actor, m.changes);
    broadcast(room, msg::PropertiesChanged{m.actor, s.actor, m.changes});
    if (m.requestId) sendTo(s, msg::WriteResult{m.requestId, true});
}

// The session takes the name first, so a change made outside a room is kept as well. Inside a room
// the actor's copy follows, and the other players are told.
void ServerCore::on(Session& s, const msg::SetNickname& m) {
    s.nickname = m.name;
    if (!s.room) return;
    if (Actor* a = s.room->actor(s.actor)) a->nickname = m.name;
    broadcast(*s.room, msg::NicknameChanged{s.actor, m.name}, s.actor);
}

void ServerCore::on(Session& s, const msg::SetRoomFlags& m) {
    if (!s.room) return refuse(s, Refusal::BadState, code::InvalidRequest, "room flags outside a room");
    if (s.room->master != s.actor)
        return refuse(s, Refusal::NotMaster, code::Forbidden,
                      "only the master client opens, closes, shows or hides the room");
    s.room->open = m.open;
    s.room->visible = m.visible;
    status(fmt::format("room {} is {} and {}", escaped(s.room->name), m.open ? "open" : "closed",
                       m.visible ? "visible" : "hidden"));
    broadcast(*s.room, msg::RoomFlagsChanged{m.open, m.visible}, s.actor);
    changed(*s.room);
}

// The creation is checked, encoded, relayed and then stored, so an object that fails a check is
// neither shown to others nor replayed to later joiners. Ids below kViewsPerActor are claimed for
// the room, the rest for a player.
void ServerCore::on(Session& s, const msg::Instantiate& m) {
    if (!s.room) return refuse(s, Refusal::BadState, code::InvalidRequest, "object creation outside a room");
    ServerRoom& room = *s.room;
    bool roomOwned = m.viewId < kViewsPerActor;
    auto refuseCreation = [&](Refusal kind, std::int16_t c, std::string why) {
        refuse(s, kind, c, why);
        // The sender made the object already; take it back unless the id is someone else's.
        if (!room.object(m.viewId) && m.viewId > 0) sendTo(s, msg::Destroyed{m.viewId});
    };
    // Each player owns one block of ids, without the block's first: player 3 may use 3 *
    // kViewsPerActor + 1 up to 4 * kViewsPerActor - 1. Zero and negative ids count as room ids
    // above and fail here.
    bool inRange = roomOwned ? m.viewId >= 1
                             : m.viewId / kViewsPerActor == s.actor && m.viewId % kViewsPerActor != 0;
    if (!inRange)
        return refuseCreation(Refusal::BadViewId, code::Forbidden,
                              fmt::format("view id {} is not player {}'s to use", m.viewId, s.actor));
    if (roomOwned && room.master != s.actor)
        return refuseCreation(Refusal::NotMaster, code::Forbidden, "only the master client creates room objects");
    // This is a plain refusal without a take-back, since a Destroyed message for this id would
    // name the object that already holds it.
    if (room.object(m.viewId))
        return refuse(s, Refusal::BadViewId, code::Forbidden, fmt::format("view id {} is taken", m.viewId));
    if (room.objects().size() >= _options.maxObjectsPerRoom)
        return refuseCreation(Refusal::Limit, code::LimitExceeded,
                              fmt::format("room {} holds its maximum of {} objects", escaped(room.name),
                                          _options.maxObjectsPerRoom));
    if (auto why = checkValues(m.data, _options)) return refuseCreation(Refusal::Limit, code::LimitExceeded, *why);
    if (!isFinite(m.position) || !isFinite(m.rotation))
        return refuseCreation(Refusal::Limit, code::LimitExceeded, "a position or rotation is NaN or infinite");

    // Encoded once: the same bytes go to the players present now and are stored for those who join
    // later, so both see the same creation time.
    msg::Instantiated created{m.viewId, roomOwned ? 0 : s.actor, static_cast<std::uint32_t>(_now), m.path,
                              m.position, m.rotation, m.data};
    NetObject object{m.viewId, created.owner, encode(created)};
    object.creation.shrink_to_fit(); // kept for the room's lifetime: hold only what it needs
    if (!_memory.fitsStored(object.creation.size() + footprint::kObject))
        return refuseCreation(Refusal::Memory, code::LimitExceeded,
                              "the server's memory budget is spent; the object was not created");
    // A player alone in the room skips the relay check, but its object is still stored. When the
    // check fails the refusal has been sent already, so only the take-back remains.
    auto peers = room.peers(s.actor);
    if (!peers.empty() && !mayRelay(s, room, object.creation.size(), peers.size())) {
        if (m.viewId > 0) sendTo(s, msg::Destroyed{m.viewId});
        return;
    }
    // Sending comes first because the next line moves the encoded bytes into the room.
    sendBytes(peers, kReliableChannel, object.creation);
    room.addObject(std::move(object));
}

// The pointer leads into the room's object vector, so it holds only until an object is added or
// removed. On nullptr the sender has been told why, and callers return without another refusal.
NetObject* ServerCore::controlledObject(Session& s, std::int32_t viewId, std::string_view what) {
    if (!s.room) {
        refuse(s, Refusal::BadState, code::InvalidRequest, fmt::format("{} outside a room", what));
        return nullptr;
    }
    NetObject* o = s.room->object(viewId);
    if (!o)
        refuse(s, Refusal::UnknownView, code::InvalidRequest, fmt::format("{} for unknown view {}", what, viewId));
    else if (s.room->controllerOf(*o) != s.actor)
        refuse(s, Refusal::NotController, code::Forbidden,
               fmt::format("{} for view {} that player {} does not control", what, viewId, s.actor));
    else
        return o;
    return nullptr;
}

void ServerCore::on(Session& s, const msg::Destroy& m) {
    // Used only as a permission check; the pointer is not kept, as the removal below would
    // invalidate it.
    if (!controlledObject(s, m.viewId, "destroy")) return;
    ServerRoom& room = *s.room;
    room.removeObject(m.viewId);
    broadcast(room, msg::Destroyed{m.viewId}, s.actor);
}

// Unlike destroy and stream, a call does not need control of the view: a player may call on any
// object in its room, and the list of allowed names is what limits it.
void ServerCore::on(Session& s, const msg::Call& m) {
    if (!s.room) return refuse(s, Refusal::BadState, code::InvalidRequest, "call outside a room");
    ServerRoom& room = *s.room;
    if (!room.object(m.viewId))
        return refuse(s, Refusal::UnknownView, code::InvalidRequest,
                      fmt::format("call '{}' for unknown view {}", escaped(m.method), m.viewId));
    if (!_options.allowedCalls.count(m.method))
        return refuse(s, Refusal::UnknownCall, code::Forbidden, fmt::format("unknown call '{}'", escaped(m.method)));
    if (auto why = checkValues(m.args, _options)) return refuse(s, Refusal::Limit, code::LimitExceeded, *why);
    auto peers = room.peers(s.actor);
    if (!mayRelay(s, room, _inBytes, peers.size())) return;
    // With All the sender has run the call already; either way the others get it.
    if (peers.empty()) return;
    ByteWriter w(_inBytes + 16);
    encodeInto(w, msg::CallRelay{s.actor, m.viewId, static_cast<std::uint32_t>(_now), m.method, m.args});
    sendBytes(peers, kReliableChannel, w.bytes());
}

void ServerCore::on(Session& s, const msg::Stream& m) {
    if (!controlledObject(s, m.viewId, "stream")) return;
    ServerRoom& room = *s.room;
    // The size is checked before the packet is parsed, so an oversized update is refused without
    // the cost of reading it.
    if (m.payload.size() > _options.maxStreamBytes)
        return refuse(s, Refusal::TooLarge, code::LimitExceeded,
                      fmt::format("state update of {} bytes is over the {}-byte limit", m.payload.size(),
                                  _options.maxStreamBytes));
    if (!isValidStreamPacket(m.payload, _options.maxStreamValues))
        return refuse(s, Refusal::Malformed, code::Malformed,
                      fmt::format("malformed state update for view {} (or a number in it is NaN or infinite)",
                                  m.viewId));
    auto peers = room.peers(s.actor);
    // An update from a player alone in the room is dropped here; unlike an object's creation, it
    // is not stored for later joiners.
    if (peers.empty() || !mayRelay(s, room, _inBytes, peers.size())) return;
    ByteWriter w(m.payload.size() + 16);
    encodeInto(w, msg::StreamRelay{s.actor, m.viewId, static_cast<std::uint32_t>(_now), m.payload});
    // A base must reach everyone: the deltas after it are read against it.
    if (m.payload[0] == static_cast<std::uint8_t>(StreamKind::Base))
        sendBytes(peers, kReliableChannel, w.bytes());
    else
        _transport.sendLatest(peers, m.viewId, w.bytes());
    _stats.messagesOut += peers.size();
}

} // namespace zd::server
