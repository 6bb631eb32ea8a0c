// The networking package's client: connection, lobbies, rooms, properties, networked
// objects, calls and state streams. The engine calls service() once per frame on the
// main thread; every event, call and stream read is delivered from inside it.
#pragma once

#include "platform/core/Result.h"
#include "platform/net/ClientListener.h"
#include "platform/net/ClientMessages.h"
#include "platform/net/ClientSettings.h"
#include "platform/net/EnetConnection.h"
#include "platform/net/NetworkView.h"
#include "platform/net/ObjectFactory.h"
#include "platform/net/Room.h"
#include "platform/net/ServerMessages.h"
#include "platform/net/StreamCodec.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zd::net {

enum class ClientState { Disconnected, Connecting, Handshaking, Ready, Joining, InRoom, Disconnecting };

class Client {
public:
    explicit Client(ClientSettings settings = {});
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    ClientSettings& settings() { return _settings; }
    const ClientSettings& settings() const { return _settings; }
    void addListener(ClientListener* listener);
    void removeListener(ClientListener* listener);
    void setObjectFactory(ObjectFactory* factory) { _factory = factory; }

    /// Receives and dispatches everything that has arrived, sends due stream updates, flushes.
    void service();

    // Connection
    /// Connects with the stored settings; onConnectedToMaster or onDisconnected follows.
    Result<void> connectUsingSettings();
    bool isConnected() const { return _state != ClientState::Disconnected && _state != ClientState::Connecting; }
    bool isConnectedAndReady() const { return _state == ClientState::Ready || _state == ClientState::InRoom; }
    /// Safe in any state; onDisconnected(ClientDisconnect) follows when there was a connection.
    void disconnect();
    ClientState state() const { return _state; }
    /// Why the server refused this client, when it did.
    const std::string& refusal() const { return _refusal; }
    /// Whether the server this client connected to is a lobby; its rooms are then on the
    /// room servers it sends the client to, and the hand-over happens inside the room calls.
    bool throughLobby() const { return _viaLobby; }
    /// The room server the client is on now ("host:port"), when a lobby sent it there.
    std::string roomServer() const;
    /// The region the server it connected to said it is in.
    const std::string& serverRegion() const { return _serverRegion; }

    // Lobbies
    bool joinLobby(std::string name = {});
    bool leaveLobby();
    bool inLobby() const { return _inLobby; }
    const std::string& lobbyName() const { return _lobby; }

    // Rooms
    bool joinRandomRoom();
    /// An empty name lets the server name the room.
    bool createRoom(std::string name, const RoomOptions& options);
    /// Also the rejoin: within the player time to live this client gets its actor number back,
    /// by the secret token the server gave it for that room.
    bool joinRoom(std::string name);
    /// The token that takes this client's place in `room` back (empty when it has none);
    /// set it on a new Client to take the place over after a restart.
    std::string rejoinToken(const std::string& room) const;
    void setRejoinToken(const std::string& room, std::string token);
    bool leaveRoom(bool becomeInactive = true);
    bool inRoom() const { return _room.has_value() && _state == ClientState::InRoom; }
    const Room* currentRoom() const { return inRoom() ? &*_room : nullptr; }
    bool setRoomProperties(PropertyTable changes);
    /// Written only if each key of `expected` still holds its value on the server (a missing
    /// key counts as absent and as integer 0); `done` hears whether it was. Unlike a plain
    /// write, the local table changes only when the server confirms.
    bool setRoomPropertiesIf(PropertyTable changes, PropertyTable expected, std::function<void(bool applied)> done);
    /// Checked writes sent and not yet answered.
    std::size_t pendingWrites() const { return _pendingWrites.size(); }
    bool setRoomOpen(bool open);
    bool setRoomVisible(bool visible);

    // Players
    const Player* localPlayer() const;
    std::int32_t localActorNumber() const { return _localActor; }
    bool isMasterClient() const;
    const std::string& nickname() const { return _settings.nickname; }
    void setNickname(std::string name);
    /// Writes only the given keys of any player's table in the room; an absent value removes the key.
    bool setPlayerProperties(std::int32_t actor, PropertyTable changes);
    /// A player's table written like setRoomPropertiesIf: only while `expected` still holds.
    bool setPlayerPropertiesIf(std::int32_t actor, PropertyTable changes, PropertyTable expected,
                               std::function<void(bool applied)> done);

    // Networked objects
    /// A player-owned object (view id = actor × 1000 + n); the factory hears of it before this returns.
    std::shared_ptr<NetworkView> instantiate(std::string path, Vec3 position, Quat rotation, ValueList data = {});
    /// A room-owned object (view ids 1, 2, ...); does nothing unless this client is the master client.
    std::shared_ptr<NetworkView> instantiateRoomObject(std::string path, Vec3 position, Quat rotation,
                                                       ValueList data = {});
    /// Only the view's controller may destroy it.
    bool destroy(NetworkView& view);
    std::shared_ptr<NetworkView> findView(std::int32_t viewId) const;

    /// State-stream updates per second.
    void setSendRate(int perSecond);
    int sendRate() const { return _settings.sendRate; }
    /// The server's clock (seconds), estimated from the handshake and the round trip.
    double serverTime() const;
    TrafficStats traffic() const {
        TrafficStats s = _link.stats();
        s.streamUpdatesIn = _streamUpdatesIn;
        s.streamBytesIn = _streamBytesIn;
        return s;
    }
    /// State updates that arrived before their base (and so were lost) or were malformed.
    std::uint64_t updatesLost() const { return _updatesLost; }

    /// Used by NetworkView::call.
    bool sendCall(NetworkView& view, std::string_view method, CallTarget target, ValueList args);

private:
    void handle(EnetConnection::Event& ev);
    void handleDisconnect(std::uint32_t reason);
    void dispatch(const msg::ServerMessage& m);
    void on(const msg::Refused& m);
    void on(const msg::Welcome& m);
    void on(const msg::LobbyJoined& m);
    void on(const msg::LobbyLeft& m);
    void on(const msg::OpFailed& m);
    void on(const msg::RoomJoined& m);
    void on(const msg::RoomPlayer& m);
    void on(const msg::RoomLeft& m);
    void on(const msg::PlayerEntered& m);
    void on(const msg::PlayerLeft& m);
    void on(const msg::PlayerRemoved& m);
    void on(const msg::PropertiesChanged& m);
    void on(const msg::NicknameChanged& m);
    void on(const msg::RoomFlagsChanged& m);
    void on(const msg::Instantiated& m);
    void on(const msg::Destroyed& m);
    void on(const msg::CallRelay& m);
    void on(const msg::StreamRelay& m);
    void on(const msg::Notice& m);
    void on(const msg::WriteResult& m);
    void on(const msg::Redirect& m);

    /// Reports a failed create or join to the listeners.
    void failed(Operation op, std::int16_t code, const std::string& message);
    /// Drops the link quietly and connects to `host:port`; a failure ends as ConnectFailed.
    void hop(const std::string& host, std::uint16_t port);
    /// From a room server the lobby chose back to the lobby (and into the lobby it was in),
    /// then `then`.
    void returnToLobby(std::function<void()> then);
    /// A create or join asked on a room server reached through a lobby goes back to the lobby first.
    bool viaLobbyFirst(std::function<void()> request);
    template <class M> bool send(const M& m);
    bool canMatchmake(const char* what) const;
    bool requireRoom(const char* what) const;
    bool sendCheckedWrite(std::int32_t actor, PropertyTable changes, PropertyTable expected,
                          std::function<void(bool applied)> done);
    void sendStreams();
    std::shared_ptr<NetworkView> addView(std::int32_t viewId, std::int32_t owner, const std::string& path);
    void removeView(std::int32_t viewId);
    /// Sends the creation and tells the factory at once.
    std::shared_ptr<NetworkView> createLocal(std::int32_t viewId, std::int32_t owner, std::string path, Vec3 position,
                                             Quat rotation, ValueList data);
    void clearRoom();
    Player playerFrom(const msg::PlayerInfo& info) const;
    std::uint32_t localMs() const;
    void notify(const std::function<void(ClientListener&)>& f);

    ClientSettings _settings;

    // Through a lobby
    std::string _serverRegion;
    std::string _lobbyHost;
    std::uint16_t _lobbyPort = 0;
    bool _viaLobby = false; ///< the first server said it is a lobby
    bool _atLobby = false;  ///< the link now is to the lobby
    struct Handoff {
        Operation asked = Operation::JoinRandomRoom;
        msg::TicketJoin join;
        std::string host;
        std::uint16_t port = 0;
    };
    std::optional<Handoff> _handoff; ///< on the way to a room server with a ticket
    std::optional<Handoff> _onServer; ///< the room server it was sent to last
    std::string _lastLobby;           ///< the lobby it was in when sent on
    bool _returning = false;
    bool _quietLobbyJoin = false;
    std::function<void()> _afterReturn;
    RoomOptions _askedOptions;
    EnetConnection _link;
    ClientState _state = ClientState::Disconnected;
    std::vector<ClientListener*> _listeners;
    ObjectFactory* _factory = nullptr;
    std::string _refusal;
    DisconnectReason _initiated = DisconnectReason::None;
    std::chrono::steady_clock::time_point _disconnectDeadline;

    bool _inLobby = false;
    std::string _lobby;
    bool _creating = false;
    std::optional<Room> _room;
    int _playersToCome = 0;
    std::int32_t _localActor = 0;
    std::map<std::int32_t, std::shared_ptr<NetworkView>> _views;
    std::map<std::string, std::string> _tokens; ///< by room name
    std::map<std::uint32_t, std::function<void(bool)>> _pendingWrites; ///< checked writes by request id
    std::uint32_t _nextRequest = 1;
    /// Each own streamed view's encoder, and each other view's decoder with the sender it decodes.
    std::map<std::int32_t, StreamEncoder> _encoders;
    struct Decoding {
        std::int32_t sender = 0;
        StreamDecoder decoder;
    };
    std::map<std::int32_t, Decoding> _decoders;
    std::uint64_t _updatesLost = 0;
    std::uint64_t _streamUpdatesIn = 0, _streamBytesIn = 0;

    std::chrono::steady_clock::time_point _epoch = std::chrono::steady_clock::now();
    std::int64_t _serverOffsetMs = 0;
    std::chrono::steady_clock::time_point _nextStream;
};

} // namespace zd::net
