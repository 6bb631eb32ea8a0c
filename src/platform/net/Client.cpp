#include "platform/net/Client.h"

#include "platform/core/Log.h"
#include "platform/net/MessageCodec.h"

#include <algorithm>
#include <random>

namespace zd::net {
namespace {

std::string randomUserId() {
    std::random_device rd;
    std::uint64_t v = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    return fmt::format("u{:016x}", v);
}

} // namespace

Client::Client(ClientSettings settings) : _settings(std::move(settings)) {
    if (_settings.userId.empty()) _settings.userId = randomUserId();
}

Client::~Client() {
    for (auto& [id, view] : _views) view->detach();
}

void Client::addListener(ClientListener* listener) {
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) _listeners.push_back(listener);
}

void Client::removeListener(ClientListener* listener) {
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

void Client::notify(const std::function<void(ClientListener&)>& f) {
    // A copy: a listener may add or remove listeners from inside its event.
    auto listeners = _listeners;
    for (ClientListener* l : listeners)
        if (std::find(_listeners.begin(), _listeners.end(), l) != _listeners.end()) f(*l);
}

template <class M> bool Client::send(const M& m) {
    bool sent = _link.sendReliable(encode(m));
    // Operations and calls go out at once; only stream updates wait for the frame's flush.
    _link.flush();
    return sent;
}

// Sent from the dispatch of server messages (ClientDispatch.cpp).
template bool Client::send(const msg::SetRegion&);
template bool Client::send(const msg::TicketJoin&);
template bool Client::send(const msg::JoinLobby&);

std::uint32_t Client::localMs() const {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _epoch).count());
}

double Client::serverTime() const { return static_cast<double>(localMs() + _serverOffsetMs) / 1000.0; }

Result<void> Client::connectUsingSettings() {
    if (_state != ClientState::Disconnected) return Error{"already connected or connecting"};
    _refusal.clear();
    _initiated = DisconnectReason::None;
    _lobbyHost = _settings.host;
    _lobbyPort = _settings.port;
    _viaLobby = _atLobby = _returning = _quietLobbyJoin = false;
    _handoff.reset();
    _onServer.reset();
    _afterReturn = nullptr;
    auto opened = _link.open(_settings.host, _settings.port, _settings.connectTimeoutMs, _settings.timeoutMs);
    if (!opened) return opened;
    _state = ClientState::Connecting;
    return {};
}

void Client::disconnect() {
    if (_state == ClientState::Disconnected || _state == ClientState::Disconnecting) return;
    _initiated = DisconnectReason::ClientLeft;
    clearRoom();
    _inLobby = false;
    _link.disconnectLater(static_cast<std::uint32_t>(DisconnectReason::ClientLeft));
    _link.flush();
    _state = ClientState::Disconnecting;
    // A server that never answers the goodbye must not keep us waiting.
    _disconnectDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
}

void Client::service() {
    while (_link.isOpen()) {
        EnetConnection::Event ev = _link.poll();
        if (ev.kind == EnetConnection::Event::Kind::None) break;
        handle(ev);
    }
    if (_state == ClientState::Disconnecting && std::chrono::steady_clock::now() >= _disconnectDeadline) {
        _link.close();
        handleDisconnect(0);
    }
    if (inRoom()) sendStreams();
    _link.flush();
}

void Client::handle(EnetConnection::Event& ev) {
    using Kind = EnetConnection::Event::Kind;
    switch (ev.kind) {
    case Kind::Connected: {
        _state = ClientState::Handshaking;
        msg::Hello hello;
        hello.userId = _settings.userId;
        hello.nickname = _settings.nickname;
        send(hello);
        // On the way from a lobby, the ticketed request follows the hello at once (a round
        // trip saved); the server reads them in order.
        if (_handoff) send(_handoff->join);
        notify([](ClientListener& l) { l.onConnected(); });
        break;
    }
    case Kind::Disconnected: handleDisconnect(ev.data); break;
    case Kind::Received: {
        auto decoded = decodeServerMessage(ev.bytes());
        if (!decoded) {
            log::warning("net: dropped a malformed message from the server: {}", decoded.error());
            break;
        }
        if (std::holds_alternative<msg::StreamRelay>(*decoded)) {
            ++_streamUpdatesIn;
            _streamBytesIn += ev.bytes().size();
        }
        dispatch(*decoded);
        break;
    }
    case Kind::None: break;
    }
}

void Client::handleDisconnect(std::uint32_t reason) {
    ClientState was = _state;
    DisconnectCause cause;
    if (_initiated == DisconnectReason::ClientLeft)
        cause = DisconnectCause::ClientDisconnect;
    else if (static_cast<DisconnectReason>(reason) == DisconnectReason::ServerFull)
        cause = DisconnectCause::ServerFull;
    else if (was == ClientState::Connecting)
        cause = DisconnectCause::ConnectFailed;
    else {
        switch (static_cast<DisconnectReason>(reason)) {
        case DisconnectReason::None: cause = DisconnectCause::ClientTimeout; break;
        case DisconnectReason::ServerShutdown: cause = DisconnectCause::ServerShutdown; break;
        case DisconnectReason::ProtocolMismatch: cause = DisconnectCause::ProtocolMismatch; break;
        case DisconnectReason::ServerTimeout: cause = DisconnectCause::ServerTimeout; break;
        case DisconnectReason::ServerFull: cause = DisconnectCause::ServerFull; break;
        default: cause = DisconnectCause::Kicked; break;
        }
    }
    clearRoom();
    _inLobby = false;
    _state = ClientState::Disconnected;
    _initiated = DisconnectReason::None;
    _viaLobby = _atLobby = _returning = _quietLobbyJoin = false;
    _handoff.reset();
    _afterReturn = nullptr;
    log::info("net: disconnected ({})", toString(cause));
    notify([&](ClientListener& l) { l.onDisconnected(cause); });
}

bool Client::canMatchmake(const char* what) const {
    if (_state == ClientState::Ready) return true;
    log::warning("net: {} needs a ready connection outside a room", what);
    return false;
}

bool Client::requireRoom(const char* what) const {
    if (inRoom()) return true;
    log::warning("net: {} needs a room", what);
    return false;
}

bool Client::joinLobby(std::string name) {
    if (!canMatchmake("joining a lobby")) return false;
    return send(msg::JoinLobby{std::move(name)});
}

bool Client::leaveLobby() {
    if (!_inLobby) return false;
    return send(msg::LeaveLobby{});
}

void Client::hop(const std::string& host, std::uint16_t port) {
    _link.disconnectNow(static_cast<std::uint32_t>(DisconnectReason::ClientLeft));
    _state = ClientState::Connecting;
    if (auto opened = _link.open(host, port, _settings.connectTimeoutMs, _settings.timeoutMs); !opened) {
        log::warning("net: cannot reach {}:{}: {}", host, port, opened.error());
        handleDisconnect(0);
    }
}

void Client::returnToLobby(std::function<void()> then) {
    _returning = true;
    _afterReturn = std::move(then);
    hop(_lobbyHost, _lobbyPort);
}

bool Client::viaLobbyFirst(std::function<void()> request) {
    if (!_viaLobby || _atLobby || _state != ClientState::Ready) return false;
    _state = ClientState::Joining;
    returnToLobby(std::move(request));
    return true;
}

std::string Client::roomServer() const {
    if (!_onServer || _atLobby) return {};
    return fmt::format("{}:{}", _onServer->host, _onServer->port);
}

bool Client::joinRandomRoom() {
    if (viaLobbyFirst([this] { joinRandomRoom(); })) return true;
    if (!canMatchmake("joining a random room")) return false;
    _state = ClientState::Joining;
    _creating = false;
    return send(msg::JoinRandomRoom{});
}

bool Client::createRoom(std::string name, const RoomOptions& options) {
    if (viaLobbyFirst([this, name, options] { createRoom(name, options); })) return true;
    if (!canMatchmake("creating a room")) return false;
    _state = ClientState::Joining;
    _creating = true;
    _askedOptions = options;
    return send(msg::CreateRoom{std::move(name), options});
}

bool Client::joinRoom(std::string name) {
    if (viaLobbyFirst([this, name] { joinRoom(name); })) return true;
    if (!canMatchmake("joining a room")) return false;
    _state = ClientState::Joining;
    _creating = false;
    auto token = _tokens.find(name);
    return send(msg::JoinRoom{name, token == _tokens.end() ? std::string() : token->second});
}

bool Client::leaveRoom(bool becomeInactive) {
    if (!inRoom()) return false;
    bool sent = send(msg::LeaveRoom{becomeInactive});
    if (!becomeInactive) _tokens.erase(_room->name);
    clearRoom();
    _state = ClientState::Ready;
    return sent;
}

void Client::clearRoom() {
    for (auto& [id, view] : _views) view->detach();
    _views.clear();
    _pendingWrites.clear();
    _encoders.clear();
    _decoders.clear();
    _room.reset();
    _localActor = 0;
    _playersToCome = 0;
}

bool Client::setRoomProperties(PropertyTable changes) {
    if (!requireRoom("writing room properties")) return false;
    mergeProperties(_room->properties, changes);
    return send(msg::SetProperties{0, std::move(changes)});
}

bool Client::setRoomPropertiesIf(PropertyTable changes, PropertyTable expected, std::function<void(bool)> done) {
    if (!requireRoom("writing room properties")) return false;
    return sendCheckedWrite(0, std::move(changes), std::move(expected), std::move(done));
}

bool Client::setPlayerPropertiesIf(std::int32_t actor, PropertyTable changes, PropertyTable expected,
                                   std::function<void(bool)> done) {
    if (!requireRoom("writing player properties")) return false;
    if (!_room->player(actor)) {
        log::warning("net: no player {} in the room to write properties to", actor);
        return false;
    }
    return sendCheckedWrite(actor, std::move(changes), std::move(expected), std::move(done));
}

bool Client::sendCheckedWrite(std::int32_t actor, PropertyTable changes, PropertyTable expected,
                              std::function<void(bool)> done) {
    const std::uint32_t id = _nextRequest++;
    if (_nextRequest == 0) _nextRequest = 1;
    if (!send(msg::SetProperties{actor, std::move(changes), std::move(expected), id})) return false;
    _pendingWrites[id] = std::move(done);
    return true;
}

bool Client::setRoomOpen(bool open) {
    if (!requireRoom("opening or closing the room")) return false;
    _room->isOpen = open;
    return send(msg::SetRoomFlags{open, _room->isVisible});
}

bool Client::setRoomVisible(bool visible) {
    if (!requireRoom("showing or hiding the room")) return false;
    _room->isVisible = visible;
    return send(msg::SetRoomFlags{_room->isOpen, visible});
}

const Player* Client::localPlayer() const { return inRoom() ? _room->player(_localActor) : nullptr; }

bool Client::isMasterClient() const { return inRoom() && _room->masterClientId == _localActor; }

void Client::setNickname(std::string name) {
    _settings.nickname = name;
    if (inRoom()) {
        if (auto it = _room->players.find(_localActor); it != _room->players.end()) it->second.nickname = name;
    }
    if (isConnected()) send(msg::SetNickname{std::move(name)});
}

bool Client::setPlayerProperties(std::int32_t actor, PropertyTable changes) {
    if (!requireRoom("writing player properties")) return false;
    auto it = _room->players.find(actor);
    if (it == _room->players.end()) {
        log::warning("net: no player {} in the room to write properties to", actor);
        return false;
    }
    mergeProperties(it->second.properties, changes);
    return send(msg::SetProperties{actor, std::move(changes)});
}

std::shared_ptr<NetworkView> Client::addView(std::int32_t viewId, std::int32_t owner, const std::string& path) {
    auto view = std::make_shared<NetworkView>(*this, viewId, owner, path);
    _views[viewId] = view;
    return view;
}

void Client::removeView(std::int32_t viewId) {
    auto it = _views.find(viewId);
    if (it == _views.end()) return;
    auto view = it->second;
    if (_factory) _factory->onDestroy(*view);
    view->detach();
    _views.erase(viewId);
    _encoders.erase(viewId);
    _decoders.erase(viewId);
}

std::shared_ptr<NetworkView> Client::instantiate(std::string path, Vec3 position, Quat rotation, ValueList data) {
    if (!requireRoom("creating an object")) return nullptr;
    std::int32_t first = _localActor * kViewsPerActor;
    std::int32_t viewId = first + 1;
    for (auto it = _views.lower_bound(first); it != _views.end() && it->first < first + kViewsPerActor; ++it)
        viewId = it->first + 1;
    if (viewId >= first + kViewsPerActor) {
        log::error("net: player {} has no view ids left", _localActor);
        return nullptr;
    }
    return createLocal(viewId, _localActor, std::move(path), position, rotation, std::move(data));
}

std::shared_ptr<NetworkView> Client::instantiateRoomObject(std::string path, Vec3 position, Quat rotation,
                                                           ValueList data) {
    if (!requireRoom("creating a room object") || !isMasterClient()) return nullptr;
    std::int32_t viewId = _room->nextRoomViewId;
    if (viewId >= kViewsPerActor) {
        log::error("net: the room has no room-owned view ids left");
        return nullptr;
    }
    _room->nextRoomViewId = viewId + 1;
    return createLocal(viewId, 0, std::move(path), position, rotation, std::move(data));
}

std::shared_ptr<NetworkView> Client::createLocal(std::int32_t viewId, std::int32_t owner, std::string path,
                                                 Vec3 position, Quat rotation, ValueList data) {
    auto view = addView(viewId, owner, path);
    send(msg::Instantiate{viewId, path, position, rotation, data});
    if (_factory)
        _factory->onInstantiate(*view, {std::move(path), position, rotation, std::move(data),
                                        {_localActor, viewId, serverTime()}});
    return view;
}

bool Client::destroy(NetworkView& view) {
    if (!view.isValid() || !inRoom()) return false;
    if (!view.isMine()) {
        log::warning("net: view {} is not this client's to destroy", view.viewId());
        return false;
    }
    std::int32_t viewId = view.viewId();
    send(msg::Destroy{viewId});
    removeView(viewId);
    return true;
}

std::string Client::rejoinToken(const std::string& room) const {
    auto it = _tokens.find(room);
    return it == _tokens.end() ? std::string() : it->second;
}

void Client::setRejoinToken(const std::string& room, std::string token) {
    if (token.empty())
        _tokens.erase(room);
    else
        _tokens[room] = std::move(token);
}

std::shared_ptr<NetworkView> Client::findView(std::int32_t viewId) const {
    auto it = _views.find(viewId);
    return it == _views.end() ? nullptr : it->second;
}

void Client::setSendRate(int perSecond) { _settings.sendRate = std::clamp(perSecond, 1, 100); }

bool Client::sendCall(NetworkView& view, std::string_view method, CallTarget target, ValueList args) {
    if (!requireRoom("a call")) return false;
    if (target == CallTarget::All) {
        MessageInfo info{_localActor, view.viewId(), serverTime()};
        if (!view.invokeLocal(method, args, info))
            log::warning("net: no handler for call '{}' on view {}", method, view.viewId());
        // The handler may have left the room or destroyed the view.
        if (!inRoom() || !view.isValid()) return true;
    }
    return send(msg::Call{view.viewId(), target, std::string(method), std::move(args)});
}

void Client::sendStreams() {
    auto now = std::chrono::steady_clock::now();
    if (now < _nextStream) return;
    auto period = std::chrono::microseconds(1'000'000 / _settings.sendRate);
    // Keep the beat, but never send a burst to catch up after a long frame.
    _nextStream = std::max(_nextStream + period, now);
    std::vector<std::shared_ptr<NetworkView>> mine;
    for (auto& [id, view] : _views)
        if (!view->observed().empty() && view->isMine()) mine.push_back(view);
    StreamWriter out;
    ByteWriter packet(512);
    for (auto& view : mine) {
        out.clear();
        auto observers = view->observed();
        for (StreamObserver* o : observers) o->onStreamWrite(out);
        if (out.count() == 0 || !view->isValid()) continue;
        auto encoded = _encoders[view->viewId()].encode(out.bytes(), localMs() / 1000.0);
        if (encoded.payload.empty()) continue;
        packet.clear();
        encodeInto(packet, msg::Stream{view->viewId(), encoded.payload});
        if (encoded.reliable)
            _link.sendReliable(packet.bytes());
        else
            _link.sendStream(packet.bytes());
    }
}

} // namespace zd::net
