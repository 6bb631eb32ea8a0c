// One room on the server: its actors (active and inactive), flags, master client,
// property table and the networked objects it replays to players who join later.
// Everything it stores is charged to the server's memory meter, and given back when it goes.
#pragma once

#include "MemoryMeter.h"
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
    /// The secret that takes this place back (rejoin, reconnect); only its player was told it.
    std::string token;
    net::PropertyTable properties;
    bool active = true;
    PeerId peer = 0;
    /// The connection that left this place inactive, while that connection lasts.
    PeerId heldBy = 0;
    std::uint64_t inactiveUntilMs = 0;
};

struct NetObject {
    std::int32_t viewId = 0;
    std::int32_t owner = 0; ///< 0: room-owned, controlled by the master client
    std::vector<std::uint8_t> creation; ///< the encoded creation, replayed as is
};

class ServerRoom {
public:
    ServerRoom(std::string name, std::string lobby, const net::RoomOptions& options, std::uint64_t order,
               MemoryMeter& meter);
    ~ServerRoom();
    ServerRoom(const ServerRoom&) = delete;
    ServerRoom& operator=(const ServerRoom&) = delete;

    const std::string name; ///< as shown; rooms are found by roomKey(name)
    const std::string lobby;
    const net::RoomOptions options;
    const std::uint64_t order; ///< creation order, for filling the oldest room first
    bool open;
    bool visible;
    std::int32_t master = 0;
    std::int32_t nextRoomViewId = 1;
    std::uint64_t emptySinceMs = 0; ///< 0 while someone is active

    Actor& addActor(std::string userId, std::string nickname, std::string token, PeerId peer);
    Actor* actor(std::int32_t number);
    Actor* actorWithToken(std::string_view token);
    void removeActor(std::int32_t number);
    const std::map<std::int32_t, Actor>& actors() const { return _actors; }
    int activeCount() const;
    bool hasFreePlace() const { return _actors.size() < options.maxPlayers; }
    /// Lowest active actor number, 0 when none.
    std::int32_t lowestActive() const;
    /// Peers of the active actors, except `except`.
    std::vector<PeerId> peers(std::int32_t except = 0) const;
    /// Earliest time an inactive actor expires, 0 when none is inactive.
    std::uint64_t nextExpiryMs() const;

    const net::PropertyTable& properties() const { return _properties; }
    /// The room's table (actor 0) or a player's; nullptr when there is no such player.
    const net::PropertyTable* table(std::int32_t actor);
    /// Merges the changes into that table; the caller has checked the limits.
    void writeProperties(std::int32_t actor, const net::PropertyTable& changes);

    NetObject* object(std::int32_t viewId);
    void addObject(NetObject object);
    void removeObject(std::int32_t viewId);
    const std::vector<NetObject>& objects() const { return _objects; }
    std::vector<std::int32_t> objectsOwnedBy(std::int32_t actor) const;
    /// Who may stream or destroy the object: its owner, or the master for a room-owned one.
    std::int32_t controllerOf(const NetObject& object) const { return object.owner ? object.owner : master; }

    /// What the room holds, as charged to the meter.
    std::size_t bytes() const { return _bytes; }

private:
    void charge(std::size_t n);
    void release(std::size_t n);

    MemoryMeter& _meter;
    std::size_t _bytes = 0;
    net::PropertyTable _properties;
    std::map<std::int32_t, Actor> _actors;
    std::int32_t _nextActor = 1;
    std::vector<NetObject> _objects; ///< in creation order
};

/// What a new actor costs before it writes any property.
std::size_t actorBytes(const std::string& userId, const std::string& nickname, const std::string& token);

} // namespace zd::server
