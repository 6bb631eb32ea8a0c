/*
 * Connects one arena role to its card's network view. attach registers a receiver for each remote
 * call, and each receiver reaches the role through a zd::Ref, dropping the call when that yields
 * null. Damage and death also need the arena game type and a matching view id before they reach
 * the virtual methods. Both detachFromView and onDestroy stop observing the view, but just the
 * latter destroys the car.
 */
#include "arena/AbstractBehaviourScript.h"

#include "arena/ArenaCrashEffects.h"
#include "arena/ArenaDashboardUI.h"
#include "data/Enums.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"

namespace ZantorGames {

namespace {
bool inArena() { return GameManager::Instance().gameType == Enums::GameType::Arena; }
} // namespace

void AbstractBehaviourScript::attach(zd::net::Client& client, std::shared_ptr<zd::net::NetworkView> view) {
    net = &client;
    netraView = std::move(view);
    // Clearing first leaves this role as the view's one observer, so a role that replaces another
    // on the same view does not share the stream with it.
    netraView->clearObserved();
    netraView->addObserved(this);
    zd::Ref<AbstractBehaviourScript> self = this;
    netraView->onCall("receiveDamageRPC", [self](const zd::net::ValueList& args, const zd::net::MessageInfo& info) {
        auto* me = self.get();
        if (!me || !inArena() || !me->viewMatches(info) || args.size() < 2) return;
        me->receiveDamage(args[0].getOr<float>(0), args[1].getOr<std::int32_t>(0), info);
    });
    netraView->onCall("doDeathRPC", [self](const zd::net::ValueList& args, const zd::net::MessageInfo& info) {
        auto* me = self.get();
        if (!me || !inArena() || !me->viewMatches(info) || args.empty()) return;
        me->doDeath(args[0].getOr<std::int32_t>(0), info);
    });
    netraView->onCall("updateDashboardRPC", [self](const zd::net::ValueList&, const zd::net::MessageInfo&) {
        auto* me = self.get();
        if (!me || !inArena()) return;
        zd::log::info("Received RPC UPDATEDASHBOARD {}", me->gameObject().name());
        if (me->net) ArenaDashboardUI::refresh(*me->net, true);
    });
    netraView->onCall("clearFromScene", [self](const zd::net::ValueList&, const zd::net::MessageInfo& info) {
        auto* me = self.get();
        if (me && me->viewMatches(info)) me->clearVehicleFromScene();
    });
}

void AbstractBehaviourScript::detachFromView() {
    if (netraView) netraView->removeObserved(this);
    // Emptying the reference is what spares the car: onDestroy destroys whatever
    // synchronisableObject still holds, so a role destroyed after this call leaves the car
    // standing.
    synchronisableObject = nullptr;
}

void AbstractBehaviourScript::clearVehicleFromScene() {
    // The wreck stays a moment, burnt and still, before it goes.
    if (auto* car = synchronisableObject.get()) ArenaCrashEffects::leaveWreck(*car);
}

void AbstractBehaviourScript::doDeath(int, const zd::net::MessageInfo&) { isDestroyed = true; }

void AbstractBehaviourScript::onDestroy() {
    if (netraView) netraView->removeObserved(this);
    if (auto* car = synchronisableObject.get()) zd::GameObject::destroy(car);
}

} // namespace ZantorGames
