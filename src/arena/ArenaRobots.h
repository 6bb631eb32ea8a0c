// The room's robots as every client reads them from the room's properties: the arena's
// own robot (slot 0) and the seat robots that stand in for missing players (slots 1..3).
// Slot 0 keeps the plain "robot_*" keys; slot n uses "robot<n>_*". A robot strikes
// with id -slot (0 for the arena's own), so kills can be credited to the right one.
#pragma once

#include "platform/net/Room.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZantorGames {

struct ArenaRobot {
    int slot = 0;
    std::string name;
    std::string iconPath;
    int kills = 0;
    bool destroyed = false;
    /// A seat robot that stepped aside for a human: it has no row and no car.
    bool gone = false;
};

namespace ArenaRobots {

/// Seats for humans in a room; seat robots fill the ones no human holds.
inline constexpr int kHumanSeats = 4;
inline constexpr int kMaxSlot = kHumanSeats - 1;

/// The room key of `field` ("destroyed", "kills", "name", "icon_path", "gone") for a slot.
std::string key(int slot, std::string_view field);
/// The striker id a robot's hits carry, and back (nullopt for a player's actor number).
std::int32_t strikerId(int slot);
std::optional<int> slotOfStriker(std::int32_t strikerId);

/// Every robot the room has published, slot 0 first. Slot 0 is listed while the room has
/// its "robot_name"; a seat robot while it has its name and has not gone.
std::vector<ArenaRobot> list(const zd::net::Room& room);
/// How many seat robots a room with `humans` active players should run.
int seatRobotsWanted(int humans);
/// True when no robot is still fighting (slot 0 absent counts as destroyed, like the room's own test).
bool allDestroyed(const zd::net::Room& room);

} // namespace ArenaRobots
} // namespace ZantorGames
