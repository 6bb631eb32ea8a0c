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

bool onStartPlatform(const zd::GameObject& car, const std::vector<zd::Ref<zd::GameObject>>& starts) {
    const zd::vec3 at = car.transform().position();
    for (const auto& s : starts)
        if (auto* start = s.get()) {
            const zd::vec3 d = at - start->transform().position();
            if (d.x * d.x + d.z * d.z < kPlatformReach * kPlatformReach) return true;
        }
    return false;
}

std::vector<Prey> preyFor(const ArenaManager& manager, const VehicleBehaviour& hunter) {
    std::vector<Prey> out;
    for (const auto& [viewId, ref] : manager.cards()) {
        auto* card = ref.get();
        auto* role = card ? card->getComponent<VehicleBehaviour>() : nullptr;
        auto* car = role ? role->synchronisableObject.get() : nullptr;
        if (!car || role == &hunter || role->isDestroyed || !car->activeInHierarchy()) continue;
        if (!role->leftStart) {
            const bool waiting = zd::Time::time() - role->builtAt < kPadGrace;
            if (waiting && onStartPlatform(*car, manager.startPositions)) continue;
            role->leftStart = true;
        }
        out.push_back({car, viewId, role->isBot});
    }
    return out;
}

zd::GameObject* pick(const std::vector<Prey>& prey, const VehicleBehaviour& hunter, std::int32_t published) {
    const auto* own = hunter.synchronisableObject.get();
    if (!own) return nullptr;
    // The arena's own robot goes for the published car, and for players only.
    const bool playersOnly = hunter.isBot && hunter.robotSlot == 0;
    if (playersOnly)
        for (const auto& p : prey)
            if (p.viewId == published && !p.robot) return p.car;
    const zd::vec3 from = own->transform().position();
    zd::GameObject* best = nullptr;
    float bestDistance = 0;
    for (const auto& p : prey) {
        if (playersOnly && p.robot) continue;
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
    if (auto* ai = car->getComponentInChildren<zd::AIController>(true)) return ai;
    auto* ai = controller->gameObject().addComponent<zd::AIController>();
    ai->navigationMode = zd::AIController::NavigationMode::Hunt;
    ai->targetTag.clear();
    zd::log::info("arena: the autopilot drives my car");
    return ai;
}

void ArenaRobotPilot::steer(VehicleBehaviour& role, zd::AIController& ai) {
    const auto* room = manager->client().currentRoom();
    const std::int32_t published = room ? ArenaProperties::intOr(room->properties, ArenaKeys::targetId, 0) : 0;
    ai.navigationMode = zd::AIController::NavigationMode::Hunt;
    ai.targetTag.clear();
    ai.target = ArenaHunting::pick(ArenaHunting::preyFor(*manager, role), role, published);
    auto& seen = _seen[ai.gameObject().instanceId()];
    const std::string who = role.isBot ? fmt::format("robot {}", role.robotSlot) : std::string("my car");
    if (ai.targetHits() > seen.hits) {
        seen.hits = ai.targetHits();
        zd::log::info("arena: {} rammed its target ({} hits)", who, seen.hits);
    }
    if (ai.flipResets() > seen.flips) {
        seen.flips = ai.flipResets();
        zd::log::info("arena: {} was set back on its wheels", who);
    }
}

void ArenaRobotPilot::update() {
    if (!manager || !manager->client().inRoom()) return;
    auto* playerCard = manager->playerCard();
    for (const auto& [viewId, ref] : manager->cards()) {
        auto* card = ref.get();
        auto* role = card ? card->getComponent<LocalVehicle>() : nullptr;
        if (!role || role->isDestroyed || !role->synchronisableObject) continue;
        zd::AIController* ai = nullptr;
        if (role->isBot) ai = role->aiCarController.get();
        else if (autopilot && card == playerCard) ai = autopilotOf(*role);
        if (ai) steer(*role, *ai);
    }
}

} // namespace ZantorGames
