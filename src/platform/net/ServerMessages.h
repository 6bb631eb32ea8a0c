// Messages the room server sends to a client. Sender actor numbers and server times
// in here are the server's stamps, never what a client claimed.
#pragma once

#include "platform/net/Protocol.h"
#include "platform/net/RoomOptions.h"
#include "platform/net/Value.h"

#include <span>
#include <string>
#include <variant>

namespace zd::net::msg {

/// First and last word to a client the server will not serve; layout fixed in every version.
struct Refused {
    static constexpr ServerMsg kType = ServerMsg::Refused;
    std::int16_t code = 0;
    std::string message;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.code);
        f(s.message, wire::kMaxText);
    }
};

struct Welcome {
    static constexpr ServerMsg kType = ServerMsg::Welcome;
    std::uint16_t version = kProtocolVersion;
    std::uint32_t serverTimeMs = 0;
    std::string userId;
    ServerRole role = ServerRole::Room;
    std::string region;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.version);
        f(s.serverTimeMs);
        f(s.userId, wire::kMaxName);
        f(s.role, ServerRole::Lobby);
        f(s.region, wire::kMaxName);
    }
};

struct LobbyJoined {
    static constexpr ServerMsg kType = ServerMsg::LobbyJoined;
    std::string name;
    template <class F, class S> static void io(F& f, S& s) { f(s.name, wire::kMaxName); }
};

struct LobbyLeft {
    static constexpr ServerMsg kType = ServerMsg::LobbyLeft;
    template <class F, class S> static void io(F&, S&) {}
};

struct OpFailed {
    static constexpr ServerMsg kType = ServerMsg::OpFailed;
    Operation op = Operation::JoinRoom;
    std::int16_t code = 0;
    std::string message;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.op, Operation::LeaveRoom);
        f(s.code);
        f(s.message, wire::kMaxText);
    }
};

/// Opens the join: the room and its properties; playerCount RoomPlayer messages follow.
struct RoomJoined {
    static constexpr ServerMsg kType = ServerMsg::RoomJoined;
    std::string name;
    RoomOptions options;
    bool open = true;
    bool visible = true;
    std::int32_t master = 0;
    std::int32_t localActor = 0;
    std::uint16_t playerCount = 0;
    std::int32_t nextRoomViewId = 1;
    PropertyTable properties;
    /// The secret that takes this place back later; told to this player only.
    std::string token;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.name, wire::kMaxName);
        f(s.options);
        f(s.open);
        f(s.visible);
        f(s.master);
        f(s.localActor);
        f(s.playerCount);
        f(s.nextRoomViewId);
        f(s.properties, wire::kMaxProperties);
        f(s.token, wire::kMaxToken);
    }
};

struct PlayerInfo {
    std::int32_t actor = 0;
    std::string nickname;
    bool inactive = false;
    PropertyTable properties;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.actor);
        f(s.nickname, wire::kMaxNickname);
        f(s.inactive);
        f(s.properties, wire::kMaxProperties);
    }
};

struct RoomPlayer {
    static constexpr ServerMsg kType = ServerMsg::RoomPlayer;
    PlayerInfo player;
    template <class F, class S> static void io(F& f, S& s) { PlayerInfo::io(f, s.player); }
};

struct RoomLeft {
    static constexpr ServerMsg kType = ServerMsg::RoomLeft;
    template <class F, class S> static void io(F&, S&) {}
};

/// A new player, or an inactive one back within its time to live (same actor number).
struct PlayerEntered {
    static constexpr ServerMsg kType = ServerMsg::PlayerEntered;
    PlayerInfo player;
    template <class F, class S> static void io(F& f, S& s) { PlayerInfo::io(f, s.player); }
};

struct PlayerLeft {
    static constexpr ServerMsg kType = ServerMsg::PlayerLeft;
    std::int32_t actor = 0;
    bool inactive = false; ///< kept for a rejoin within the player time to live
    std::int32_t master = 0; ///< master client after the departure
    template <class F, class S> static void io(F& f, S& s) {
        f(s.actor);
        f(s.inactive);
        f(s.master);
    }
};

/// An inactive player whose time to live ran out.
struct PlayerRemoved {
    static constexpr ServerMsg kType = ServerMsg::PlayerRemoved;
    std::int32_t actor = 0;
    template <class F, class S> static void io(F& f, S& s) { f(s.actor); }
};

struct PropertiesChanged {
    static constexpr ServerMsg kType = ServerMsg::PropertiesChanged;
    std::int32_t actor = 0; ///< 0: the room's table
    std::int32_t sender = 0;
    PropertyTable changes;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.actor);
        f(s.sender);
        f(s.changes, wire::kMaxProperties);
    }
};

struct NicknameChanged {
    static constexpr ServerMsg kType = ServerMsg::NicknameChanged;
    std::int32_t actor = 0;
    std::string name;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.actor);
        f(s.name, wire::kMaxNickname);
    }
};

struct RoomFlagsChanged {
    static constexpr ServerMsg kType = ServerMsg::RoomFlagsChanged;
    bool open = true;
    bool visible = true;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.open);
        f(s.visible);
    }
};

struct Instantiated {
    static constexpr ServerMsg kType = ServerMsg::Instantiated;
    std::int32_t viewId = 0;
    std::int32_t owner = 0; ///< 0: room-owned
    std::uint32_t serverTimeMs = 0;
    std::string path;
    Vec3 position;
    Quat rotation;
    ValueList data;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.viewId);
        f(s.owner);
        f(s.serverTimeMs);
        f(s.path, wire::kMaxPath);
        f(s.position);
        f(s.rotation);
        f(s.data, wire::kMaxValues);
    }
};

struct Destroyed {
    static constexpr ServerMsg kType = ServerMsg::Destroyed;
    std::int32_t viewId = 0;
    template <class F, class S> static void io(F& f, S& s) { f(s.viewId); }
};

struct CallRelay {
    static constexpr ServerMsg kType = ServerMsg::CallRelay;
    std::int32_t sender = 0;
    std::int32_t viewId = 0;
    std::uint32_t serverTimeMs = 0;
    std::string method;
    ValueList args;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.sender);
        f(s.viewId);
        f(s.serverTimeMs);
        f(s.method, wire::kMaxMethod);
        f(s.args, wire::kMaxValues);
    }
};

/// `payload` points into the received packet.
struct StreamRelay {
    static constexpr ServerMsg kType = ServerMsg::StreamRelay;
    std::int32_t sender = 0;
    std::int32_t viewId = 0;
    std::uint32_t serverTimeMs = 0;
    std::span<const std::uint8_t> payload;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.sender);
        f(s.viewId);
        f(s.serverTimeMs);
        f(s.payload);
    }
};

/// A refusal of something that has no failure event of its own (a limit, a forbidden act).
struct Notice {
    static constexpr ServerMsg kType = ServerMsg::Notice;
    std::int16_t code = 0;
    std::string message;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.code);
        f(s.message, wire::kMaxText);
    }
};

/// Whether a property write that asked for an answer was applied.
struct WriteResult {
    static constexpr ServerMsg kType = ServerMsg::WriteResult;
    std::uint32_t requestId = 0;
    bool applied = false;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.requestId);
        f(s.applied);
    }
};

/// From a lobby, answering a create or join: go to this room server with this ticket and
/// ask it for `room` (`op` is CreateRoom or JoinRoom). `asked` is what the client asked the lobby.
struct Redirect {
    static constexpr ServerMsg kType = ServerMsg::Redirect;
    Operation asked = Operation::JoinRandomRoom;
    Operation op = Operation::JoinRoom;
    std::string host;
    std::uint16_t port = 0;
    std::string room;
    std::string ticket;
    template <class F, class S> static void io(F& f, S& s) {
        f(s.asked, Operation::LeaveRoom);
        f(s.op, Operation::LeaveRoom);
        f(s.host, wire::kMaxHost);
        f(s.port);
        f(s.room, wire::kMaxName);
        f(s.ticket, wire::kMaxTicket);
    }
};

using ServerMessage =
    std::variant<Refused, Welcome, LobbyJoined, LobbyLeft, OpFailed, RoomJoined, RoomPlayer, RoomLeft, PlayerEntered,
                 PlayerLeft, PlayerRemoved, PropertiesChanged, NicknameChanged, RoomFlagsChanged, Instantiated,
                 Destroyed, CallRelay, StreamRelay, Notice, WriteResult, Redirect>;

} // namespace zd::net::msg
