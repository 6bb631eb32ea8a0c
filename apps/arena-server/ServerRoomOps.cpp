// ServerCore: what a player may do inside its room, and what it may not.
#include "Limits.h"
#include "ServerCore.h"

#include "platform/net/MessageCodec.h"
#include "platform/net/StreamReader.h"

#include <fmt/format.h>

namespace zd::server {

using namespace zd::net;

void ServerCore::on(Session& s, const msg::SetProperties& m) {
    if (!s.room) return refuse(s, Refusal::BadState, code::InvalidRequest, "property write outside a room");
    ServerRoom& room = *s.room;
    PropertyTable* table = &room.properties;
    if (m.actor != 0) {
        Actor* target = room.actor(m.actor);
        if (!target)
            return refuse(s, Refusal::UnknownPlayer, code::Forbidden,
                          fmt::format("no player {} in room {}", m.actor, room.name));
        table = &target->properties;
    }
    if (auto why = checkPropertyWrite(*table, m.changes, _options))
        return refuse(s, Refusal::Limit, code::LimitExceeded, *why);
    mergeProperties(*table, m.changes);
    broadcast(room, msg::PropertiesChanged{m.actor, s.actor, m.changes});
}

void ServerCore::on(Session& s, const msg::SetNickname& m) {
    s.nickname = m.name;
    if (!s.room) return;
    if (Actor* a = s.room->actor(s.actor)) a->nickname = m.name;
    broadcast(*s.room, msg::NicknameChanged{s.actor, m.name}, s.actor);
}

void ServerCore::on(Session& s, const msg::SetRoomFlags& m) {
    if (!s.room) return refuse(s, Refusal::BadState, code::InvalidRequest, "room flags outside a room");
    s.room->open = m.open;
    s.room->visible = m.visible;
    status(fmt::format("room {} is {} and {}", s.room->name, m.open ? "open" : "closed",
                       m.visible ? "visible" : "hidden"));
    broadcast(*s.room, msg::RoomFlagsChanged{m.open, m.visible}, s.actor);
}

void ServerCore::on(Session& s, const msg::Instantiate& m) {
    if (!s.room) return refuse(s, Refusal::BadState, code::InvalidRequest, "object creation outside a room");
    ServerRoom& room = *s.room;
    bool roomOwned = m.viewId < kViewsPerActor;
    auto refuseCreation = [&](Refusal kind, std::int16_t c, std::string why) {
        refuse(s, kind, c, why);
        // The sender made the object already; take it back unless the id is someone else's.
        if (!room.object(m.viewId) && m.viewId > 0) sendTo(s, msg::Destroyed{m.viewId});
    };
    bool inRange = roomOwned ? m.viewId >= 1
                             : m.viewId / kViewsPerActor == s.actor && m.viewId % kViewsPerActor != 0;
    if (!inRange)
        return refuseCreation(Refusal::BadViewId, code::Forbidden,
                              fmt::format("view id {} is not player {}'s to use", m.viewId, s.actor));
    if (roomOwned && room.master != s.actor)
        return refuseCreation(Refusal::NotMaster, code::Forbidden, "only the master client creates room objects");
    if (room.object(m.viewId))
        return refuse(s, Refusal::BadViewId, code::Forbidden, fmt::format("view id {} is taken", m.viewId));
    if (room.objects().size() >= _options.maxObjectsPerRoom)
        return refuseCreation(Refusal::Limit, code::LimitExceeded,
                              fmt::format("room {} holds its maximum of {} objects", room.name,
                                          _options.maxObjectsPerRoom));
    if (auto why = checkValues(m.data, _options)) return refuseCreation(Refusal::Limit, code::LimitExceeded, *why);

    msg::Instantiated created{m.viewId, roomOwned ? 0 : s.actor, static_cast<std::uint32_t>(_now), m.path,
                              m.position, m.rotation, m.data};
    NetObject object{m.viewId, created.owner, encode(created)};
    auto peers = room.peers(s.actor);
    sendBytes(peers, kReliableChannel, object.creation);
    room.addObject(std::move(object));
}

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
    if (!controlledObject(s, m.viewId, "destroy")) return;
    ServerRoom& room = *s.room;
    room.removeObject(m.viewId);
    broadcast(room, msg::Destroyed{m.viewId}, s.actor);
}

void ServerCore::on(Session& s, const msg::Call& m) {
    if (!s.room) return refuse(s, Refusal::BadState, code::InvalidRequest, "call outside a room");
    ServerRoom& room = *s.room;
    if (!room.object(m.viewId))
        return refuse(s, Refusal::UnknownView, code::InvalidRequest,
                      fmt::format("call '{}' for unknown view {}", m.method, m.viewId));
    if (!_options.allowedCalls.count(m.method))
        return refuse(s, Refusal::UnknownCall, code::Forbidden, fmt::format("unknown call '{}'", m.method));
    if (auto why = checkValues(m.args, _options)) return refuse(s, Refusal::Limit, code::LimitExceeded, *why);
    // With All the sender has run the call already; either way the others get it.
    broadcast(room, msg::CallRelay{s.actor, m.viewId, static_cast<std::uint32_t>(_now), m.method, m.args}, s.actor);
}

void ServerCore::on(Session& s, const msg::Stream& m) {
    if (!controlledObject(s, m.viewId, "stream")) return;
    ServerRoom& room = *s.room;
    if (m.payload.size() > _options.maxStreamBytes)
        return refuse(s, Refusal::TooLarge, code::LimitExceeded,
                      fmt::format("state update of {} bytes is over the {}-byte limit", m.payload.size(),
                                  _options.maxStreamBytes));
    if (!isValidStreamPayload(m.payload, _options.maxStreamValues))
        return refuse(s, Refusal::Malformed, code::Malformed, fmt::format("malformed state update for view {}", m.viewId));
    auto peers = room.peers(s.actor);
    if (peers.empty()) return;
    ByteWriter w(m.payload.size() + 16);
    encodeInto(w, msg::StreamRelay{s.actor, m.viewId, static_cast<std::uint32_t>(_now), m.payload});
    sendBytes(peers, kStreamChannel, w.bytes());
}

} // namespace zd::server
