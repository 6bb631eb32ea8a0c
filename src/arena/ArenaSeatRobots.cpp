/*
 * On the master client, compares the seats held by seat robots with the seats wanted and makes at
 * most one change a frame, through stepAside() or seat(). The state is kept in the room's name,
 * gone and destroyed keys rather than in the component, so seated() and freeSlot() work from the
 * room alone. The slot that seat() puts into a new card's data is what slotOf() reads back from
 * it.
 */
#include "arena/ArenaSeatRobots.h"

#include "arena/ArenaCards.h"
#include "arena/ArenaManager.h"
#include "arena/ArenaProperties.h"
#include "arena/ArenaRobots.h"
#include "arena/VehicleStream.h"
#include "data/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/net/Client.h"

#include <algorithm>

namespace ZantorGames {

using zd::net::Value;

namespace {

/// Seat robots stand beside the robot spawn points, this far apart, so no two start inside each other.
constexpr float kSeatSpacing = 8.0f;

// A missing flag reads as false, so a slot with only a name counts as seated and alive.
bool flag(const zd::net::Room& room, int slot, std::string_view field) {
    return ArenaProperties::boolOr(room.properties, ArenaRobots::key(slot, field), false);
}

std::string seatRobotName(const zd::net::Room& room) {
    auto* data = GameData::instance();
    if (!data || data->playerNames.empty()) return "Robot";
    // A name no robot of the room has yet, when there is one.
    std::vector<std::string> free;
    for (const auto& n : data->playerNames) {
        bool used = false;
        for (int s = 0; s <= ArenaRobots::kMaxSlot; ++s)
            if (const auto* v = room.property(ArenaRobots::key(s, "name")))
                if (const auto* name = v->get<std::string>(); name && *name == n) used = true;
        if (!used) free.push_back(n);
    }
    // With every name taken the pick falls back to the whole list, so two robots may then share a
    // name.
    const auto& from = free.empty() ? data->playerNames : free;
    return from[std::size_t(zd::Random::range(0, int(from.size())))];
}

} // namespace

std::optional<int> ArenaSeatRobots::slotOf(const zd::net::Instantiation& what) {
    if (what.data.empty()) return 0;
    // The type must match as well as the range: a value that is not an int32 is refused just like
    // slot 4.
    const auto* slot = what.data[0].get<std::int32_t>();
    if (!slot || *slot < 0 || *slot > ArenaRobots::kMaxSlot) {
        zd::log::warning("arena: robot card '{}' (view {}) carries no valid robot slot; dropped", what.path, what.info.viewId);
        return std::nullopt;
    }
    return *slot;
}

std::vector<int> ArenaSeatRobots::seated(const zd::net::Room& room) {
    std::vector<int> out;
    for (int slot = 1; slot <= ArenaRobots::kMaxSlot; ++slot)
        if (room.property(ArenaRobots::key(slot, "name")) && !flag(room, slot, "gone")) out.push_back(slot);
    return out;
}

std::optional<int> ArenaSeatRobots::freeSlot(const zd::net::Room& room) {
    for (int slot = 1; slot <= ArenaRobots::kMaxSlot; ++slot) {
        if (!room.property(ArenaRobots::key(slot, "name"))) return slot;
        // A robot that is both gone and destroyed is passed over, so its slot is not reused.
        if (flag(room, slot, "gone") && !flag(room, slot, "destroyed")) return slot;
    }
    return std::nullopt;
}

void ArenaSeatRobots::update() {
    auto* m = manager.get();
    if (!m || !m->client().isMasterClient()) return;
    const auto* room = m->client().currentRoom();
    // Only once this master is settled in: its own robot's keys published and its car made.
    if (!room || !room->property(ArenaKeys::robotName) || !m->playerCard()) return;
    const auto taken = seated(*room);
    // With two humans two robots are wanted: if slots 1, 2 and 3 are held, slot 3 leaves if it is
    // alive, otherwise the next lower living one. If all are destroyed, nothing changes and the
    // count stays above the target.
    const int wanted = ArenaRobots::seatRobotsWanted(room->playerCount());
    // One change a frame: the room's table changes at once locally, so the next frame sees it.
    if (int(taken.size()) > wanted) {
        // Only a living robot can make room; a destroyed one keeps its row, as a dead player does.
        for (auto it = taken.rbegin(); it != taken.rend(); ++it)
            if (!flag(*room, *it, "destroyed")) {
                stepAside(*it);
                break;
            }
    } else if (int(taken.size()) < wanted) {
        // A destroyed robot still counts in taken, so its death alone does not bring the count
        // below the target and call for a new one.
        if (const auto slot = freeSlot(*room)) seat(*slot);
    }
}

void ArenaSeatRobots::stepAside(int slot) {
    auto& net = manager->client();
    // The flag is set before the card is looked for, so seated() stops counting this slot even if
    // no card or view is found below.
    net.setRoomProperties({{ArenaRobots::key(slot, "gone"), Value(true)}});
    for (const auto& [viewId, ref] : manager->cards()) {
        auto* card = ref.get();
        auto* script = card ? card->getComponent<InstantiationBotResponsibleScript>() : nullptr;
        // Cards without the bot script, such as players' cards, are skipped; only the one carrying
        // this slot is removed, and the loop ends there without stepping on through the cards
        // after the destroy.
        if (!script || script->slot != slot) continue;
        if (auto view = net.findView(viewId)) net.destroy(*view);
        break;
    }
    zd::log::info("arena: seat robot {} steps aside for a player", slot);
}

void ArenaSeatRobots::seat(int slot) {
    auto& net = manager->client();
    const auto* room = net.currentRoom();
    const auto& spawns = manager->robotTransform;
    if (!room || spawns.empty()) return;
    // Slots wrap around the spawn points: with two of them, slots 1 and 3 use index 1 and slot 2
    // uses index 0.
    const auto* spawn = spawns[std::size_t(slot) % spawns.size()].get();
    if (!spawn) return;
    // Skipped for a robot coming back, since writing these again would reset its kills to 0.
    if (!room->property(ArenaRobots::key(slot, "name")))
        net.setRoomProperties({{ArenaRobots::key(slot, "name"), Value(seatRobotName(*room))},
                               {ArenaRobots::key(slot, "icon_path"), Value(ArenaTemplates::robotIcon)},
                               {ArenaRobots::key(slot, "kills"), Value(std::int32_t(0))}});
    // Clearing gone makes seated() count the slot from the next frame on, which keeps update()
    // from seating the same robot twice.
    net.setRoomProperties({{ArenaRobots::key(slot, "destroyed"), Value(false)}, {ArenaRobots::key(slot, "gone"), Value(false)}});
    const zd::Transform& at = spawn->transform();
    // Integer division pairs the slots on alternating sides: slot 1 stands at +8, slot 2 at -8 and
    // slot 3 at +16 along the spawn point's right axis.
    const float side = (slot % 2 ? 1.0f : -1.0f) * kSeatSpacing * float((slot + 1) / 2);
    // The slot must travel as an int32 in the first data entry, because slotOf() accepts no other
    // type there and treats empty data as slot 0.
    net.instantiateRoomObject(ArenaTemplates::robotCard, VehicleStream::toNet(at.position() + at.right() * side),
                              VehicleStream::toNet(at.rotation()), {Value(std::int32_t(slot))});
    zd::log::info("arena: seat robot {} joins the match", slot);
}

} // namespace ZantorGames
