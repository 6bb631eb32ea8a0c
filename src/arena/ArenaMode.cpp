/*
 * Sets the arena match up in two stages and takes it down again. The first stage runs at once: it
 * creates the manager and registers the answers other code asks for through the flow links. The
 * second is a routine that waits for the menu, attaches the status strip and dashboard, then waits
 * for the world before calling setArena. The manager is held by a Ref that is tested at each use,
 * so a step is skipped if it has gone.
 */
#include "arena/ArenaMode.h"

#include "arena/ArenaDashboardUI.h"
#include "arena/ArenaManager.h"
#include "arena/ArenaProperties.h"
#include "arena/ArenaStartFlight.h"
#include "arena/ArenaStatusPanel.h"
#include "flow/FlowLinks.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarDriver.h"
#include "session/GameMenuManager.h"
#include "session/GameScript.h"

namespace ZantorGames {

void ArenaMode::begin(GameScript& game) {
    game.removePursuitObjects();
    GameManager::Instance().arenaMatchPaid = false;
    if (zd::Engine::exists()) ArenaManager::registerTemplates(zd::Engine::current().resources());
    auto* holder = zd::GameObject::create("ArenaManager");
    _manager = holder->addComponent<ArenaManager>();
    _manager->showNoConnection = [] {
        if (auto* menu = GameMenuManager::instance()) menu->showNoConnectionPopup();
    };
    zd::Ref<ArenaManager> manager = _manager;
    // Answers -1 when there is no manager, local player or integer kills value, so 0 still means a
    // known count of none.
    _links.push_back(FlowLinks::arenaKills().answer([manager]() -> int {
        auto* m = manager.get();
        const auto* me = m ? m->client().localPlayer() : nullptr;
        const auto* kills = me ? me->property(ArenaKeys::kills) : nullptr;
        const auto* n = kills ? kills->get<std::int32_t>() : nullptr;
        return n ? *n : -1;
    }));
    _links.push_back(FlowLinks::leaveArena().answer([manager] {
        if (auto* m = manager.get()) m->Disconnect();
    }));
    ArenaStartFlight::create();
    game.startRoutine(startUp());
}

zd::Routine ArenaMode::startUp() {
    co_await zd::until([] { return GameMenuManager::instance() != nullptr; });
    GameScript::showLoader();
    auto* menu = GameMenuManager::instance();
    // The displays are attached before setArena, so they are in place when the manager starts
    // work.
    if (auto* m = _manager.get()) {
        ArenaStatusPanel::create(menu->gameObject(), *m);
        if (auto* board = dynamic_cast<ArenaDashboardUI*>(menu->getArenaDashboard())) {
            board->resultPages = menu->gameMenuPages;
            board->bind(m->client());
        }
    }
    co_await zd::until(GameScript::worldReady);
    // The manager is fetched again because it may have been destroyed during the wait.
    if (auto* m = _manager.get()) m->setArena();
}

void ArenaMode::end(GameScript&) {
    if (auto* m = _manager.get()) m->unSetArena();
    _links.clear();
}

// A car without a controller, or with any driver other than a ReplicaDriver, counts as not
// following the network.
bool ArenaMode::followsNetwork(const zd::GameObject& car) const {
    auto* controller = car.getComponentInChildren<zd::CarController>(true);
    return controller && dynamic_cast<zd::ReplicaDriver*>(controller->driver()) != nullptr;
}

} // namespace ZantorGames
