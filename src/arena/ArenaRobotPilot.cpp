/*
 * Chooses a target for the cars this client drives: its robots and, with autopilot on, the
 * player's own car. An update walks the manager's cards, builds the shared prey list when it meets
 * the first car with a driver, and then steer gives each such car its own pick from that list. The
 * driving itself is left to the AIController.
 */
#include "arena/ArenaRobotPilot.h"

#include "arena/ArenaManager.h"
#include "arena/ArenaProperties.h"
#include "arena/LocalVehicle.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/net/Client.h"
#include "platform/vehicle/AIController.h"
#include "platform/vehicle/CarController.h"

namespace ZantorGames {

namespace ArenaHunting {

// Measures on the ground plane only, so a car above or below the platform still counts as on it.
// Comparing squares avoids a square root.
bool onStartPlatform(const zd::GameObject& car, const std::vector<zd::Ref<zd::GameObject>>& starts) {
    const zd::vec3 at = car.transform().position();
    for (const auto& s : starts)
        if (auto* start = s.get()) {
            const zd::vec3 d = at - start->transform().position();
            if (d.x * d.x + d.z * d.z < kPlatformReach * kPlatformReach) return true;
        }
    return false;
}

// Spares a car only while it is both within the grace time and on a start platform. Once either
// ends, leftStart is set for good, so driving back onto a platform gives no new cover.
void preyFor(const ArenaManager& manager, std::vector<Prey>& out) {
    out.clear();
    for (const auto& [viewId, ref] : manager.cards()) {
        auto* card = ref.get();
        auto* role = card ? card->getComponent<VehicleBehaviour>() : nullptr;
        auto* car = role ? role->synchronisableObject.get() : nullptr;
        if (!car || role->isDestroyed || !car->activeInHierarchy()) continue;
        if (!role->leftStart) {
            const bool waiting = zd::Time::time() - role->builtAt < kPadGrace;
            if (waiting && onStartPlatform(*car, manager.startPositions)) continue;
            role->leftStart = true;
        }
        out.push_back({car, viewId, role->isBot});
    }
}

// Takes the nearest car other than the hunter's own: with prey at 40, 25 and 60 it returns the one
// at 25, and on a tie the earlier entry stays. If the published car is not in the list, the robot
// in slot 0 falls back to the nearest player. With no candidate the result is null.
zd::GameObject* pick(const std::vector<Prey>& prey, const VehicleBehaviour& hunter, std::int32_t published) {
    const auto* own = hunter.synchronisableObject.get();
    if (!own) return nullptr;
    // The arena's own robot goes for the published car, and for players only.
    const bool playersOnly = hunter.isBot && hunter.robotSlot == 0;
    if (playersOnly)
        for (const auto& p : prey)
            if (p.viewId == published && !p.robot && p.car != own) return p.car;
    const zd::vec3 from = own->transform().position();
    zd::GameObject* best = nullptr;
    float bestDistance = 0;
    for (const auto& p : prey) {
        if (p.car == own || (playersOnly && p.robot)) continue;
        const float d = glm::length(p.car->transform().position() - from);
        if (!best || d < bestDistance) {
            best = p.car;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace ArenaHunting

zd::AIController* ArenaRobotPilot::autopilotOf(VehicleBehaviour& role) {
    auto* car = role.synchronisableObject.get();
    auto* controller = role.carController.get();
    // The hunt starts when the start sequence hands the car over.
    if (!car || !controller || !controller->canControl) return nullptr;
    // A driver already on the car is reused, even an inactive one, so a second is not added beside
    // it.
    if (auto* ai = car->getComponentInChildren<zd::AIController>(true)) return ai;
    auto* ai = controller->gameObject().addComponent<zd::AIController>();
    ai->navigationMode = zd::AIController::NavigationMode::Hunt;
    ai->targetTag.clear();
    zd::log::info("arena: the autopilot drives my car");
    return ai;
}

// Sets mode, tag and target anew each time, which lets the target change as prey appears or drops
// out. The counts in _seen make a rise log once: going from 2 hits to 4 writes one line with 4.
void ArenaRobotPilot::steer(VehicleBehaviour& role, zd::AIController& ai, std::int32_t published) {
    ai.navigationMode = zd::AIController::NavigationMode::Hunt;
    ai.targetTag.clear();
    ai.target = ArenaHunting::pick(_prey, role, published);
    auto& seen = _seen[ai.gameObject().instanceId()];
    auto who = [&role] { return role.isBot ? fmt::format("robot {}", role.robotSlot) : std::string("my car"); };
    if (ai.targetHits() > seen.hits) {
        seen.hits = ai.targetHits();
        zd::log::info("arena: {} rammed its target ({} hits)", who(), seen.hits);
    }
    if (ai.flipResets() > seen.flips) {
        seen.flips = ai.flipResets();
        zd::log::info("arena: {} was set back on its wheels", who());
    }
}

void ArenaRobotPilot::update() {
    if (!manager || !manager->client().inRoom()) return;
    auto* playerCard = manager->playerCard();
    bool looked = false;
    std::int32_t published = 0;
    for (const auto& [viewId, ref] : manager->cards()) {
        auto* card = ref.get();
        // Cards without a LocalVehicle are passed over, so the other cars can be prey but are not
        // steered here.
        auto* role = card ? card->getComponent<LocalVehicle>() : nullptr;
        if (!role || role->isDestroyed || !role->synchronisableObject) continue;
        zd::AIController* ai = nullptr;
        if (role->isBot) ai = role->aiCarController.get();
        else if (autopilot && card == playerCard) ai = autopilotOf(*role);
        if (!ai) continue;
        // The prey and the published target are the same for every car this client drives.
        if (!looked) {
            // Done at most once per update, and not at all when this client has no driver to
            // steer.
            ArenaHunting::preyFor(*manager, _prey);
            const auto* room = manager->client().currentRoom();
            published = room ? ArenaProperties::intOr(room->properties, ArenaKeys::targetId, 0) : 0;
            looked = true;
        }
        steer(*role, *ai, published);
    }
}

} // namespace ZantorGames
