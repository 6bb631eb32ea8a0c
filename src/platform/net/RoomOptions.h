// The options a client gives when it creates a room.
#pragma once

#include <cstdint>

namespace zd::net {

struct RoomOptions {
    std::uint8_t maxPlayers = 4;   ///< 0 means the server's maximum
    bool visible = true;           ///< found by random joins
    bool open = true;              ///< accepts joins at all
    std::int32_t playerTtlMs = 0;  ///< how long a player who left stays inactive, able to rejoin
    std::int32_t emptyRoomTtlMs = 0; ///< how long a room with no active player is kept

    bool operator==(const RoomOptions&) const = default;
};

} // namespace zd::net
