// One room on the server: its actors (active and inactive), flags, master client,
// property table and the networked objects it replays to players who join later.
#pragma once

#include "Transport.h"

#include "platform/net/RoomOptions.h"
#include "platform/net/Value.h"

#include <map>
#include <string>
#include <vector>

namespace zd::server {

struct Actor {
    std::int32_t number = 0;
    std::string userId;
    std::string nickname;
    net::PropertyTable properties;
    bool active = true;
    PeerId peer = 0;
    std::uint64_t inactiveUntilMs = 0;
};

struct NetObject {
    std::int32_t viewId = 0;
    std::int32_t owner = 0; ///< 0: room-owned, controlled by the master client
    std::vector<std::uint8_t> creation; ///< the encoded creation, replayed as is
};

class ServerRoom {
public:
    ServerRoom(std::string name, std::string lobby, const net::RoomOptions& options, std::uint64_t order);

    const std::string name;
    const std::string lobby;
    const net::RoomOptions options;
    const std::uint64_t order; ///< creation order, for filling the oldest room first
    bool open;
    bool visible;
    std::int32_t master = 0;
    net::PropertyTable properties;
    std::int32_t nextRoomViewId = 1;
    std::uint64_t emptySinceMs = 0; ///< 0 while someone is active

    Actor& addActor(std::string userId, std::string nickname, PeerId peer);
    Actor* actor(std::int32_t number);
    Actor* inactiveActorOf(const std::string& userId);
    Actor* activeActorOf(const std::string& userId);
    void removeActor(std::int32_t number) { _actors.erase(number); }
    const std::map<std::int32_t, Actor>& actors() const { return _actors; }
    int activeCount() const;
    bool hasFreePlace() const { return _actors.size() < options.maxPlayers; }
    /// Lowest active actor number, 0 when none.
    std::int32_t lowestActive() const;
    /// Peers of the active actors, except `except`.
    std::vector<PeerId> peers(std::int32_t except = 0) const;
    /// Earliest time an inactive actor expires, 0 when none is inactive.
    std::uint64_t nextExpiryMs() const;

    NetObject* object(std::int32_t viewId);
    void addObject(NetObject object);
    void removeObject(std::int32_t viewId);
    const std::vector<NetObject>& objects() const { return _objects; }
    std::vector<std::int32_t> objectsOwnedBy(std::int32_t actor) const;
    /// Who may stream or destroy the object: its owner, or the master for a room-owned one.
    std::int32_t controllerOf(const NetObject& object) const { return object.owner ? object.owner : master; }

private:
    std::map<std::int32_t, Actor> _actors;
    std::int32_t _nextActor = 1;
    std::vector<NetObject> _objects; ///< in creation order
};

} // namespace zd::server
