/*
 * Turns the room's flat property table into robot records. The slot and field names are joined
 * into a key by key(), list() reads those keys slot by slot, and allDestroyed() builds its answer
 * on list(). Nothing is cached here, so each call reflects the table as it stands at that moment.
 */
#include "arena/ArenaRobots.h"

#include "arena/ArenaProperties.h"

#include <algorithm>

namespace ZantorGames::ArenaRobots {

std::string key(int slot, std::string_view field) {
    std::string k = "robot";
    if (slot > 0) k += std::to_string(slot);
    k += '_';
    k += field;
    return k;
}

std::int32_t strikerId(int slot) { return -slot; }

std::optional<int> slotOfStriker(std::int32_t id) {
    // With kMaxSlot at 3, ids 0 to -3 give slots 0 to 3, while 7 or -4 gives none.
    if (id > 0 || id < -kMaxSlot) return std::nullopt;
    return int(-id);
}

namespace {

std::string stringOr(const zd::net::Room& room, const std::string& k) {
    const auto* v = room.property(k);
    const auto* s = v ? v->get<std::string>() : nullptr;
    return s ? *s : std::string();
}

} // namespace

std::vector<ArenaRobot> list(const zd::net::Room& room) {
    std::vector<ArenaRobot> out;
    for (int slot = 0; slot <= kMaxSlot; ++slot) {
        // The name key alone decides whether a slot exists; other missing keys just fall back to
        // defaults.
        if (!room.property(key(slot, "name"))) continue;
        ArenaRobot r;
        r.slot = slot;
        r.name = stringOr(room, key(slot, "name"));
        r.iconPath = stringOr(room, key(slot, "icon_path"));
        r.kills = ArenaProperties::intOr(room.properties, key(slot, "kills"), 0);
        r.destroyed = ArenaProperties::boolOr(room.properties, key(slot, "destroyed"), false);
        r.gone = slot > 0 && ArenaProperties::boolOr(room.properties, key(slot, "gone"), false);
        if (!r.gone) out.push_back(std::move(r));
    }
    return out;
}

int seatRobotsWanted(int humans) { return std::clamp(kHumanSeats - humans, 0, kMaxSlot); }

bool allDestroyed(const zd::net::Room& room) {
    // The arena's own robot: a missing flag counts as destroyed.
    if (!ArenaProperties::boolOr(room.properties, key(0, "destroyed"), true)) return false;
    // Gone robots are already left out by list(), so one that stepped aside does not hold the
    // match open.
    for (const auto& r : list(room))
        if (r.slot > 0 && !r.destroyed) return false;
    return true;
}

} // namespace ZantorGames::ArenaRobots
