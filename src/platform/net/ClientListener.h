// The events of the networking package. Every method runs on the engine's main thread,
// from inside Client::service() (or inside the client call that causes it, where documented).
// All are empty by default: a listener overrides what it needs.
#pragma once

#include "platform/net/DisconnectCause.h"
#include "platform/net/Player.h"

#include <cstdint>
#include <string>

namespace zd::net {

class ClientListener {
public:
    virtual ~ClientListener() = default;

    /// Transport up; the handshake follows.
    virtual void onConnected() {}
    /// Connected and ready: lobbies and rooms can be joined.
    virtual void onConnectedToMaster() {}
    virtual void onDisconnected(DisconnectCause) {}

    virtual void onJoinedLobby() {}
    virtual void onLeftLobby() {}

    /// Right before onJoinedRoom, when this client created the room.
    virtual void onCreatedRoom() {}
    /// The room, its properties and its players are known; replayed creations follow.
    virtual void onJoinedRoom() {}
    virtual void onLeftRoom() {}
    virtual void onJoinRandomFailed(std::int16_t /*code*/, const std::string& /*message*/) {}
    virtual void onJoinRoomFailed(std::int16_t /*code*/, const std::string& /*message*/) {}
    virtual void onCreateRoomFailed(std::int16_t /*code*/, const std::string& /*message*/) {}

    virtual void onPlayerEnteredRoom(const Player&) {}
    /// After the room's master is updated, so isMasterClient() is already current.
    virtual void onPlayerLeftRoom(const Player&) {}
    virtual void onMasterClientSwitched(const Player& /*newMaster*/) {}

    /// `changed` holds only the written keys; an absent value means the key was removed.
    virtual void onRoomPropertiesUpdate(const PropertyTable& /*changed*/) {}
    virtual void onPlayerPropertiesUpdate(const Player&, const PropertyTable& /*changed*/) {}

    /// The server refused a request that has no failure event of its own.
    virtual void onRequestRefused(std::int16_t /*code*/, const std::string& /*message*/) {}
};

} // namespace zd::net
