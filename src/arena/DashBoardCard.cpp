/*
 * Fills one score board row from an entry and the room's current data. The room is read afresh on
 * each fill, so the row keeps only the entry and looks up name, icon path and destroyed mark by
 * robot slot or actor number. A fill that happens while the board is hidden stops after rank, tag
 * and kills, and onEnable repeats it from the stored entry once the row becomes active.
 */
#include "arena/DashBoardCard.h"

#include "arena/ArenaProperties.h"
#include "arena/ArenaRobots.h"
#include "platform/core/Engine.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Transform.h"
#include "platform/net/Client.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

namespace ZantorGames {

namespace {

std::string stringOf(const zd::net::Value* v) {
    const auto* s = v ? v->get<std::string>() : nullptr;
    return s ? *s : std::string();
}

/// The robot of `slot` as the room lists it now.
std::optional<ArenaRobot> robotOf(const zd::net::Room& room, int slot) {
    for (auto& r : ArenaRobots::list(room))
        if (r.slot == slot) return r;
    return std::nullopt;
}

} // namespace

DashBoardCard* DashBoardCard::show(const ArenaDashboardUI::PlayerAndKills& entry) {
    currentPlayer = entry;
    // The flag is up only around the activation, so an onEnable raised by it does not call show a
    // second time.
    _showing = true;
    gameObject().setActive(true);
    _showing = false;
    netraPlayer = entry.netraPlayer;
    // Sibling indices start at 0, so the first row under the parent reads 1.
    if (auto* rank = posIndex.get()) rank->setText(std::to_string(transform().siblingIndex() + 1));
    if (auto* tag = robotTag.get()) tag->setActive(entry.isBot);
    if (auto* k = killsCount.get()) k->setText(std::to_string(entry.kills));
    // A hidden board fills its rows when it is shown again.
    if (!gameObject().activeInHierarchy()) return this;
    const auto* room = net ? net->currentRoom() : nullptr;
    if (!room) return this;
    if (entry.isBot) {
        auto robot = robotOf(*room, entry.robotSlot);
        if (auto* name = playerName.get()) name->setText(robot ? robot->name : std::string());
        if (auto* line = redLine.get()) line->setActive(robot && robot->destroyed);
    } else {
        const auto* player = room->player(entry.actorNumber);
        if (auto* name = playerName.get()) name->setText(player ? player->nickname : std::string());
        const auto* destroyed = player ? player->property(ArenaKeys::destroyed) : nullptr;
        // The property's presence is what counts, not its value: a destroyed key holding anything
        // but an absent value draws the line.
        if (auto* line = redLine.get()) line->setActive(destroyed && !destroyed->isAbsent());
    }
    // Without its key yet the row shows no icon; the key's arrival refreshes the board.
    if (!applyIcon(entry))
        if (auto* icon = playerIcon.get()) icon->setEnabled(false);
    return this;
}

void DashBoardCard::hide() { gameObject().setActive(false); }

std::string DashBoardCard::iconPathOf(const ArenaDashboardUI::PlayerAndKills& entry) const {
    const auto* room = net ? net->currentRoom() : nullptr;
    if (!room) return {};
    if (entry.isBot) {
        auto robot = robotOf(*room, entry.robotSlot);
        return robot ? robot->iconPath : std::string();
    }
    const auto* player = room->player(entry.actorNumber);
    return player ? stringOf(player->property(ArenaKeys::carIconPath)) : std::string();
}

// The result says whether an icon path was found, not whether a sprite loaded. A path that loads
// nothing still returns true, with the icon switched off here.
bool DashBoardCard::applyIcon(const ArenaDashboardUI::PlayerAndKills& entry) {
    const std::string path = iconPathOf(entry);
    const auto* room = net ? net->currentRoom() : nullptr;
    if (path.empty() || !room) return false;
    if (auto* name = playerName.get()) {
        if (entry.isBot) {
            if (auto robot = robotOf(*room, entry.robotSlot)) name->setText(robot->name);
        } else if (const auto* player = room->player(entry.actorNumber)) {
            name->setText(player->nickname);
        }
    }
    if (auto* icon = playerIcon.get(); icon && zd::Engine::exists()) {
        icon->sprite = zd::Engine::current().resources().load<zd::Sprite>(path);
        icon->setEnabled(icon->sprite != nullptr);
    }
    return true;
}

// Needs an earlier show to have stored an entry; a row that was never filled stays as it is.
void DashBoardCard::onEnable() {
    if (!_showing && currentPlayer && net) show(*currentPlayer);
}

} // namespace ZantorGames
