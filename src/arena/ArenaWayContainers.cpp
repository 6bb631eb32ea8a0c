/*
 * Gives the robot's way container one of two roles, depending on whether this client is the
 * master. The searching role collects the players' cars each frame, picks the one nearest to the
 * robot and writes its view id to the room; the watching role reads that id and cleans up once the
 * robot is destroyed. The room's properties are the only link between the two, which lets a new
 * master take over in WayContainerResponsible::update().
 */
#include "arena/ArenaWayContainers.h"

#include "arena/ArenaManager.h"
#include "arena/ArenaProperties.h"
#include "arena/LocalVehicle.h"
#include "arena/RemoteVehicle.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/net/Client.h"

namespace ZantorGames {

using zd::net::Value;

// Must run before start(), because init() gives up when either the manager or the view is missing.
void WayContainerResponsible::bind(ArenaManager& manager, std::shared_ptr<zd::net::NetworkView> view) {
    _manager = &manager;
    pv = std::move(view);
}

void WayContainerResponsible::init() {
    auto* manager = _manager.get();
    if (!manager || !pv) {
        zd::log::error("arena: a way container started without its manager or view");
        return;
    }
    // Stays false when init() fails, which keeps update() from giving a role to a container that
    // was never set up.
    _started = true;
    // The container carries no state stream.
    pv->clearObserved();
    if (manager->client().isMasterClient()) {
        auto* local = gameObject().addComponent<LocalWayContainer>();
        local->manager = manager;
        manager->wayContainer = local;
        // Replaces any target left in the room until the first search. The takeover in update()
        // does not do this, so the old target stands until the new search writes its own.
        manager->client().setRoomProperties({{ArenaKeys::targetId, Value(LocalWayContainer::kNoTarget)}});
    } else {
        gameObject().addComponent<RemoteWayContainer>()->manager = manager;
    }
}

void WayContainerResponsible::update() {
    auto* manager = _manager.get();
    if (!_started || !manager || !manager->client().isMasterClient()) return;
    // The watching role doubles as the sign that the swap is still to be made; once it is gone,
    // this method has nothing more to do.
    auto* remote = gameObject().getComponent<RemoteWayContainer>();
    if (!remote) return;
    // This client took the master's place: it searches from now on, the robot already in hand.
    zd::GameObject::destroy(remote);
    auto* local = gameObject().addComponent<LocalWayContainer>();
    local->manager = manager;
    manager->wayContainer = local;
}

// Rebuilds both lists from scratch, so cars that have left drop out. Entry i of targets and entry
// i of _targetViews must belong to the same car, which is why a car without a view is added to
// neither.
void LocalWayContainer::getTargets() {
    targets.clear();
    _targetViews.clear();
    auto* m = manager.get();
    if (!m) return;
    auto add = [this](const VehicleBehaviour& role) {
        if (auto* car = role.synchronisableObject.get(); car && role.netraView) {
            targets.push_back(car);
            _targetViews.push_back(role.netraView->viewId());
        }
    };
    // The local player's car first, then every other player's copy in view order.
    const auto* own = m->playerCard() ? m->playerCard()->getComponent<LocalVehicle>() : nullptr;
    if (own) add(*own);
    for (const auto& [id, card] : m->cards())
        if (auto* c = card.get())
            if (auto* remote = c->getComponent<RemoteVehicle>(); remote && !remote->isBot) add(*remote);
}

void LocalWayContainer::findNearestPlayer() {
    auto* robot = robotTransform.get();
    auto* m = manager.get();
    // With no target or no robot the last viewId and the room's value are left as they are.
    if (targets.empty() || !robot || !m || m->RobotIsDestroyed()) return;
    const zd::vec3 from = robot->transform().position();
    std::size_t best = 0;
    float bestDistance = glm::length(targets[0]->transform().position() - from);
    for (std::size_t i = 1; i < targets.size(); ++i) {
        const float d = glm::length(targets[i]->transform().position() - from);
        // The strict comparison keeps the earlier car on a tie: distances 12, 9 and 9 pick index
        // 1, and the local player's car wins a tie with any other.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    viewId = _targetViews[best];
    // The room holds the nearest car at every frame; an unchanged value is not sent again,
    // which would cost the room a message a frame for nothing.
    const auto* room = m->client().currentRoom();
    const Value* now = room ? room->property(ArenaKeys::targetId) : nullptr;
    const auto* held = now ? now->get<std::int32_t>() : nullptr;
    // A value missing from the room or held as another type gives a null here, so it is written
    // again. A new searching role also writes once even if the id is unchanged, since _published
    // starts false.
    if (_published && held && *held == viewId) return;
    m->client().setRoomProperties({{ArenaKeys::targetId, Value(viewId)}});
    _published = true;
}

void LocalWayContainer::update() {
    auto* m = manager.get();
    if (!m || m->RobotIsDestroyed()) {
        zd::GameObject::destroy(&gameObject());
        return;
    }
    // The robot's car may appear some frames after the container, so the lookup repeats until it
    // succeeds and then stops.
    if (!found)
        if (auto* robot = m->localRobot(); robot && robot->synchronisableObject) {
            robotTransform = robot->synchronisableObject;
            found = true;
        }
    if (!found) return;
    getTargets();
    findNearestPlayer();
}

std::int32_t RemoteWayContainer::ViewID() const {
    auto* m = manager.get();
    const auto* room = m ? m->client().currentRoom() : nullptr;
    // Whatever int the room holds is returned, including kNoTarget (1001) before the first search,
    // so the result need not match a car.
    if (const Value* v = room ? room->property(ArenaKeys::targetId) : nullptr)
        if (const auto* id = v->get<std::int32_t>()) return *id;
    const auto* card = m ? m->playerCard() : nullptr;
    const auto* own = card ? card->getComponent<LocalVehicle>() : nullptr;
    return own && own->netraView ? own->netraView->viewId() : 0;
}

void RemoteWayContainer::checkRobotStatus() {
    auto* m = manager.get();
    const auto* room = m ? m->client().currentRoom() : nullptr;
    // Unlike the master's search, a missing flag is no death here: the robot may still come.
    if (!room || !ArenaProperties::boolOr(room->properties, ArenaKeys::robotDestroyed, false)) return;
    // The container removes itself below even if the robot's view or card is already gone.
    if (m->robotPV)
        if (auto* card = m->cardOf(m->robotPV->viewId())) zd::GameObject::destroy(card);
    zd::GameObject::destroy(&gameObject());
}

} // namespace ZantorGames
