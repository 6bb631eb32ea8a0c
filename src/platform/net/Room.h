// The room this client is in: its flags, master client, property table and players
// by actor number, kept in step with the server's messages.
#pragma once

#include "platform/net/Player.h"
#include "platform/net/RoomOptions.h"

#include <map>

namespace zd::net {

struct Room {
    std::string name;
    RoomOptions options;
    bool isOpen = true;
    bool isVisible = true;
    std::int32_t masterClientId = 0;
    PropertyTable properties;
    std::map<std::int32_t, Player> players; ///< active and inactive, by actor number
    std::int32_t nextRoomViewId = 1;        ///< what the master gives the next room-owned object

    /// Active players only.
    int playerCount() const {
        int n = 0;
        for (const auto& [actor, p] : players) n += p.isInactive ? 0 : 1;
        return n;
    }
    const Player* player(std::int32_t actor) const {
        auto it = players.find(actor);
        return it == players.end() ? nullptr : &it->second;
    }
    const Value* property(std::string_view key) const {
        auto it = properties.find(key);
        return it == properties.end() ? nullptr : &it->second;
    }
};

} // namespace zd::net
