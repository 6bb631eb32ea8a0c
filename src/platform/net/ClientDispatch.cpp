// Client: what each server message does to the local state, and the events it raises.
#include "platform/core/Log.h"
#include "platform/net/Client.h"

#include <utility>

namespace zd::net {

void Client::dispatch(const msg::ServerMessage& m) {
    std::visit([this](const auto& x) { on(x); }, m);
}

void Client::on(const msg::Refused& m) {
    _refusal = m.message;
    log::error("net: the server refused this client ({}): {}", m.code, m.message);
}

void Client::on(const msg::Welcome& m) {
    if (_state != ClientState::Handshaking) return;
    _settings.userId = m.userId.empty() ? _settings.userId : m.userId;
    _serverOffsetMs = static_cast<std::int64_t>(m.serverTimeMs) + _link.roundTripMs() / 2 - localMs();
    _atLobby = m.role == ServerRole::Lobby;
    if (_atLobby || !_viaLobby) _serverRegion = m.region;
    if (_atLobby) {
        _viaLobby = true;
        if (!_settings.region.empty()) send(msg::SetRegion{_settings.region});
    }
    if (_handoff && !_atLobby) {
        // The room server the lobby chose, which has the ticketed request already: the join follows.
        _state = ClientState::Joining;
        _creating = _handoff->join.op == Operation::CreateRoom;
        return;
    }
    _state = ClientState::Ready;
    if (_returning) {
        _returning = false;
        if (_atLobby && !_lastLobby.empty()) {
            _quietLobbyJoin = true;
            send(msg::JoinLobby{_lastLobby});
            return;
        }
        if (auto then = std::exchange(_afterReturn, nullptr)) then();
        return;
    }
    notify([](ClientListener& l) { l.onConnectedToMaster(); });
}

void Client::on(const msg::LobbyJoined& m) {
    _inLobby = true;
    _lobby = m.name;
    if (_quietLobbyJoin) {
        // Back in the lobby it was in before the hand-over: nothing new for the listeners.
        _quietLobbyJoin = false;
        if (auto then = std::exchange(_afterReturn, nullptr)) then();
        return;
    }
    notify([](ClientListener& l) { l.onJoinedLobby(); });
}

void Client::on(const msg::Redirect& m) {
    if (!_atLobby || _state != ClientState::Joining ||
        (m.op != Operation::CreateRoom && m.op != Operation::JoinRoom)) {
        log::warning("net: dropped a hand-over to {}:{} that this client did not ask for", m.host, m.port);
        return;
    }
    Handoff h;
    h.asked = m.asked;
    h.join.ticket = m.ticket;
    h.join.op = m.op;
    h.join.room = m.room;
    h.join.token = rejoinToken(m.room);
    h.join.options = _askedOptions;
    h.host = m.host;
    h.port = m.port;
    _lastLobby = _inLobby ? _lobby : std::string();
    h.join.lobby = _lastLobby;
    _handoff = h;
    _onServer = h;
    log::info("net: the lobby sends this client to {}:{} for room '{}'", m.host, m.port, m.room);
    hop(m.host, m.port);
}

void Client::on(const msg::LobbyLeft&) {
    _inLobby = false;
    notify([](ClientListener& l) { l.onLeftLobby(); });
}

void Client::on(const msg::OpFailed& m) {
    if (_state == ClientState::Joining) _state = ClientState::Ready;
    if (_handoff && !_atLobby) {
        // The chosen server would not take the request (full since, gone, a bad ticket): tell
        // the listener what failed of what it asked, from the lobby, where it can ask again.
        Operation asked = _handoff->asked;
        std::int16_t code = m.code;
        std::string message = m.message;
        _handoff.reset();
        _state = ClientState::Joining;
        returnToLobby([this, asked, code, message] { failed(asked, code, message); });
        return;
    }
    failed(m.op, m.code, m.message);
}

void Client::failed(Operation op, std::int16_t code, const std::string& message) {
    switch (op) {
    case Operation::JoinRandomRoom:
        notify([&](ClientListener& l) { l.onJoinRandomFailed(code, message); });
        break;
    case Operation::JoinRoom: notify([&](ClientListener& l) { l.onJoinRoomFailed(code, message); }); break;
    case Operation::CreateRoom: notify([&](ClientListener& l) { l.onCreateRoomFailed(code, message); }); break;
    default: log::warning("net: request failed ({}): {}", code, message); break;
    }
}

void Client::on(const msg::RoomJoined& m) {
    if (_state != ClientState::Joining) {
        log::warning("net: the server put this client in room '{}' it did not ask for", m.name);
        return;
    }
    clearRoom();
    _handoff.reset();
    Room room;
    room.name = m.name;
    room.options = m.options;
    room.isOpen = m.open;
    room.isVisible = m.visible;
    room.masterClientId = m.master;
    room.properties = m.properties;
    room.nextRoomViewId = m.nextRoomViewId;
    _room = std::move(room);
    _localActor = m.localActor;
    _playersToCome = m.playerCount;
    setRejoinToken(m.name, m.token);
    // Joining a room leaves the lobby.
    _inLobby = false;
}

void Client::on(const msg::RoomPlayer& m) {
    if (!_room || _playersToCome <= 0) return;
    _room->players[m.player.actor] = playerFrom(m.player);
    if (--_playersToCome > 0) return;
    _state = ClientState::InRoom;
    if (auto it = _room->players.find(_localActor); it != _room->players.end())
        it->second.nickname = _settings.nickname.empty() ? it->second.nickname : _settings.nickname;
    bool created = _creating;
    _creating = false;
    if (created) notify([](ClientListener& l) { l.onCreatedRoom(); });
    notify([](ClientListener& l) { l.onJoinedRoom(); });
}

void Client::on(const msg::RoomLeft&) { notify([](ClientListener& l) { l.onLeftRoom(); }); }

Player Client::playerFrom(const msg::PlayerInfo& info) const {
    Player p;
    p.actorNumber = info.actor;
    p.nickname = info.nickname;
    p.isInactive = info.inactive;
    p.isLocal = info.actor == _localActor;
    p.properties = info.properties;
    return p;
}

void Client::on(const msg::PlayerEntered& m) {
    if (!inRoom()) return;
    Player& p = _room->players[m.player.actor] = playerFrom(m.player);
    // The newcomer knows none of our bases yet.
    for (auto& [id, encoder] : _encoders) encoder.forceBase();
    notify([&](ClientListener& l) { l.onPlayerEnteredRoom(p); });
}

void Client::on(const msg::PlayerLeft& m) {
    if (!inRoom()) return;
    auto it = _room->players.find(m.actor);
    if (it == _room->players.end()) return;
    Player gone = it->second;
    gone.isInactive = m.inactive;
    if (m.inactive)
        it->second.isInactive = true;
    else
        _room->players.erase(it);
    bool switched = m.master != _room->masterClientId;
    _room->masterClientId = m.master;
    if (switched) {
        if (const Player* master = _room->player(m.master))
            notify([&](ClientListener& l) { l.onMasterClientSwitched(*master); });
    }
    notify([&](ClientListener& l) { l.onPlayerLeftRoom(gone); });
}

void Client::on(const msg::PlayerRemoved& m) {
    if (inRoom()) _room->players.erase(m.actor);
}

void Client::on(const msg::PropertiesChanged& m) {
    if (!inRoom()) return;
    if (m.actor == 0) {
        mergeProperties(_room->properties, m.changes);
        notify([&](ClientListener& l) { l.onRoomPropertiesUpdate(m.changes); });
        return;
    }
    auto it = _room->players.find(m.actor);
    if (it == _room->players.end()) return;
    mergeProperties(it->second.properties, m.changes);
    notify([&](ClientListener& l) {
        // Looked up again: an earlier listener may have changed the room.
        if (const Player* p = inRoom() ? _room->player(m.actor) : nullptr) l.onPlayerPropertiesUpdate(*p, m.changes);
    });
}

void Client::on(const msg::NicknameChanged& m) {
    if (!inRoom()) return;
    if (auto it = _room->players.find(m.actor); it != _room->players.end()) it->second.nickname = m.name;
}

void Client::on(const msg::RoomFlagsChanged& m) {
    if (!inRoom()) return;
    _room->isOpen = m.open;
    _room->isVisible = m.visible;
}

void Client::on(const msg::Instantiated& m) {
    if (!inRoom() || _views.count(m.viewId)) return;
    if (m.owner == 0) _room->nextRoomViewId = std::max(_room->nextRoomViewId, m.viewId + 1);
    auto view = addView(m.viewId, m.owner, m.path);
    if (_factory)
        _factory->onInstantiate(*view, {m.path, m.position, m.rotation, m.data,
                                        {m.owner, m.viewId, m.serverTimeMs / 1000.0}});
}

void Client::on(const msg::Destroyed& m) {
    if (inRoom()) removeView(m.viewId);
}

void Client::on(const msg::CallRelay& m) {
    if (!inRoom()) return;
    auto view = findView(m.viewId);
    if (!view) {
        log::warning("net: call '{}' from player {} for unknown view {} dropped", m.method, m.sender, m.viewId);
        return;
    }
    if (!view->invokeLocal(m.method, m.args, {m.sender, m.viewId, m.serverTimeMs / 1000.0}))
        log::warning("net: no handler for call '{}' on view {}", m.method, m.viewId);
}

void Client::on(const msg::StreamRelay& m) {
    if (!inRoom()) return;
    // An update may overtake its object's creation (another channel): then it is simply dropped.
    auto view = findView(m.viewId);
    if (!view || view->isMine()) return;
    Decoding& d = _decoders[m.viewId];
    if (d.sender != m.sender) {
        // A new controller (the robot's hand-over) starts from bases of its own.
        d.sender = m.sender;
        d.decoder.reset();
    }
    auto tagged = d.decoder.decode(m.payload, wire::kMaxStreamValues);
    if (!tagged) {
        ++_updatesLost;
        if (m.payload.size() < 2 || m.payload[0] != static_cast<std::uint8_t>(StreamKind::Delta) ||
            tagged.error().find("not received") == std::string::npos)
            log::warning("net: state update of view {} from player {} dropped: {}", m.viewId, m.sender,
                         tagged.error());
        return;
    }
    StreamReader in(*tagged);
    MessageInfo info{m.sender, m.viewId, m.serverTimeMs / 1000.0};
    auto observers = view->observed();
    for (StreamObserver* o : observers) o->onStreamRead(in, info);
    if (!in.ok()) log::warning("net: state update of view {} did not match its reader", m.viewId);
}

void Client::on(const msg::WriteResult& m) {
    auto it = _pendingWrites.find(m.requestId);
    if (it == _pendingWrites.end()) return;
    auto done = std::move(it->second);
    _pendingWrites.erase(it);
    if (done) done(m.applied);
}

void Client::on(const msg::Notice& m) {
    log::warning("net: the server refused a request ({}): {}", m.code, m.message);
    notify([&](ClientListener& l) { l.onRequestRefused(m.code, m.message); });
}

} // namespace zd::net
