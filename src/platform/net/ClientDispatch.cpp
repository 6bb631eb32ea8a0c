// Client: what each server message does to the local state, and the events it raises.
#include "platform/core/Log.h"
#include "platform/net/Client.h"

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
    _state = ClientState::Ready;
    notify([](ClientListener& l) { l.onConnectedToMaster(); });
}

void Client::on(const msg::LobbyJoined& m) {
    _inLobby = true;
    _lobby = m.name;
    notify([](ClientListener& l) { l.onJoinedLobby(); });
}

void Client::on(const msg::LobbyLeft&) {
    _inLobby = false;
    notify([](ClientListener& l) { l.onLeftLobby(); });
}

void Client::on(const msg::OpFailed& m) {
    if (_state == ClientState::Joining) _state = ClientState::Ready;
    switch (m.op) {
    case Operation::JoinRandomRoom:
        notify([&](ClientListener& l) { l.onJoinRandomFailed(m.code, m.message); });
        break;
    case Operation::JoinRoom: notify([&](ClientListener& l) { l.onJoinRoomFailed(m.code, m.message); }); break;
    case Operation::CreateRoom:
        notify([&](ClientListener& l) { l.onCreateRoomFailed(m.code, m.message); });
        break;
    default: log::warning("net: request failed ({}): {}", m.code, m.message); break;
    }
}

void Client::on(const msg::RoomJoined& m) {
    if (_state != ClientState::Joining) {
        log::warning("net: the server put this client in room '{}' it did not ask for", m.name);
        return;
    }
    clearRoom();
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
