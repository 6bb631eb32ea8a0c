// Messages a client sends to the room server. Each lists its fields once in io(), which
// both the encoder and the decoder walk, so the two can never drift apart.
// The client never names itself: the server stamps the sender of everything it relays.
#pragma once

#include "platform/net/Protocol.h"
#include "platform/net/RoomOptions.h"
#include "platform/net/Value.h"

#include <span>
#include <string>
#include <variant>

namespace zd::net::msg {

struct Hello {
    static constexpr ClientMsg kType = ClientMsg::Hello;
    std::uint32_t magic = kProtocolMagic;
    std::uint16_t version = kProtocolVersion;
    std::string userId;
    std::string nickname;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.magic);
        f(s.version);
        f(s.userId, wire::kMaxName);
        f(s.nickname, wire::kMaxNickname);
    }
};

struct JoinLobby {
    static constexpr ClientMsg kType = ClientMsg::JoinLobby;
    std::string name;
    template <class F, class S> static void io(F& f, S& s) { f(s.name, wire::kMaxName); }
};

struct LeaveLobby {
    static constexpr ClientMsg kType = ClientMsg::LeaveLobby;
    template <class F, class S> static void io(F&, S&) {}
};

struct CreateRoom {
    static constexpr ClientMsg kType = ClientMsg::CreateRoom;
    std::string name; ///< empty: the server names the room
    RoomOptions options;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.name, wire::kMaxName);
        f(s.options);
    }
};

/// With the token of a place in the room (from its RoomJoined), takes that place back.
struct JoinRoom {
    static constexpr ClientMsg kType = ClientMsg::JoinRoom;
    std::string name;
    std::string token;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.name, wire::kMaxName);
        f(s.token, wire::kMaxToken);
    }
};

struct JoinRandomRoom {
    static constexpr ClientMsg kType = ClientMsg::JoinRandomRoom;
    template <class F, class S> static void io(F&, S&) {}
};

struct LeaveRoom {
    static constexpr ClientMsg kType = ClientMsg::LeaveRoom;
    bool becomeInactive = true;
    template <class F, class S> static void io(F& f, S& s) { f(s.becomeInactive); }
};

struct SetProperties {
    static constexpr ClientMsg kType = ClientMsg::SetProperties;
    std::int32_t actor = 0; ///< 0: the room's table
    PropertyTable changes;
    /// Applied only if each key here still holds its value (a missing key counts as
    /// absent and as integer 0); empty: always applied.
    PropertyTable expected;
    /// Non-zero: the server answers with a WriteResult of this number.
    std::uint32_t requestId = 0;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.actor);
        f(s.changes, wire::kMaxProperties);
        f(s.expected, wire::kMaxProperties);
        f(s.requestId);
    }
};

struct SetNickname {
    static constexpr ClientMsg kType = ClientMsg::SetNickname;
    std::string name;
    template <class F, class S> static void io(F& f, S& s) { f(s.name, wire::kMaxNickname); }
};

struct SetRoomFlags {
    static constexpr ClientMsg kType = ClientMsg::SetRoomFlags;
    bool open = true;
    bool visible = true;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.open);
        f(s.visible);
    }
};

struct Instantiate {
    static constexpr ClientMsg kType = ClientMsg::Instantiate;
    std::int32_t viewId = 0; ///< below kViewsPerActor: a room-owned object
    std::string path;
    Vec3 position;
    Quat rotation;
    ValueList data;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.viewId);
        f(s.path, wire::kMaxPath);
        f(s.position);
        f(s.rotation);
        f(s.data, wire::kMaxValues);
    }
};

struct Destroy {
    static constexpr ClientMsg kType = ClientMsg::Destroy;
    std::int32_t viewId = 0;
    template <class F, class S> static void io(F& f, S& s) { f(s.viewId); }
};

struct Call {
    static constexpr ClientMsg kType = ClientMsg::Call;
    std::int32_t viewId = 0;
    CallTarget target = CallTarget::Others;
    std::string method;
    ValueList args;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.viewId);
        f(s.target, CallTarget::Others);
        f(s.method, wire::kMaxMethod);
        f(s.args, wire::kMaxValues);
    }
};

/// One state-stream update; `payload` points into the received packet.
struct Stream {
    static constexpr ClientMsg kType = ClientMsg::Stream;
    std::int32_t viewId = 0;
    std::span<const std::uint8_t> payload;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.viewId);
        f(s.payload);
    }
};

/// To a lobby: the region the player would rather play in (empty: the lobby's own).
struct SetRegion {
    static constexpr ClientMsg kType = ClientMsg::SetRegion;
    std::string region;
    template <class F, class S> static void io(F& f, S& s) { f(s.region, wire::kMaxName); }
};

/// To the room server a lobby sent this client to: the request the ticket allows.
/// `op` is CreateRoom or JoinRoom; `token` takes a kept place back, as in JoinRoom;
/// `lobby` is the lobby the client was in, which a new room belongs to.
struct TicketJoin {
    static constexpr ClientMsg kType = ClientMsg::TicketJoin;
    std::string ticket;
    Operation op = Operation::JoinRoom;
    std::string room;
    std::string token;
    RoomOptions options;
    std::string lobby;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.ticket, wire::kMaxTicket);
        f(s.op, Operation::LeaveRoom);
        f(s.room, wire::kMaxName);
        f(s.token, wire::kMaxToken);
        f(s.options);
        f(s.lobby, wire::kMaxName);
    }
};

using ClientMessage = std::variant<Hello, JoinLobby, LeaveLobby, CreateRoom, JoinRoom, JoinRandomRoom, LeaveRoom,
                                   SetProperties, SetNickname, SetRoomFlags, Instantiate, Destroy, Call, Stream,
                                   SetRegion, TicketJoin>;

} // namespace zd::net::msg
