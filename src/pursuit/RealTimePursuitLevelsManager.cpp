/*
 * Drives a running pursuit from its frame update, which lowers the timer and raises events that
 * awake has wired to the level change and to die. Repeating invokes sample the distance and start
 * repair-item routines beside it. The run's figures live in PolicePursuitManager, so this
 * component holds little more than the wiring and the repair-item slot.
 */
#include "pursuit/RealTimePursuitLevelsManager.h"

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "pursuit/PolicePursuitManager.h"
#include "session/GameUIController.h"

namespace ZantorGames {

void RealTimePursuitLevelsManager::awake() {
    _instance = this;
    _passed = OnPassLevelAction.subscribe([] { PolicePursuitManager::Instance().passedLevel(); });
    _death = onDeathAction.subscribe([this] { die(); });
    PolicePursuitManager::Instance().init();
    startRoutine(removeRepairPoint());
    invokeRepeating([this] { updatePassedDistance(); }, 1, distanceEvery);
    invokeRepeating([this] { initRepairItem(); }, repairEvery, repairEvery);
}

zd::Routine RealTimePursuitLevelsManager::removeRepairPoint() {
    // Waits because the tagged object may appear later than this component.
    co_await zd::until([] { return zd::GameObject::findWithTag("RepairPoint") != nullptr; });
    refreshPoint = zd::GameObject::findWithTag("RepairPoint");
    if (auto* point = refreshPoint.get()) zd::GameObject::destroy(point);
}

void RealTimePursuitLevelsManager::update() {
    auto& run = PolicePursuitManager::Instance();
    if (auto* hud = GameUIController::instance()) hud->setHealthSlider(run.carHealth);
    // die clears this flag, which stops both the clock and the checks, so a wreck is not raised
    // again every frame.
    if (GameManager::Instance().pursuitLevelTimer) {
        run.timerTime -= zd::Time::deltaTime();
        checkGame();
    }
}

void RealTimePursuitLevelsManager::checkGame() {
    // Both in one frame: the level is passed (and paid) before the run ends.
    if (PolicePursuitManager::Instance().timerTime < 0) OnPassLevelAction.raise();
    if (PolicePursuitManager::Instance().carHealth <= 0) onDeathAction.raise();
}

void RealTimePursuitLevelsManager::updatePassedDistance() {
    auto* car = GameManager::Instance().vcx_CarController.get();
    if (!car) return;
    auto& run = PolicePursuitManager::Instance();
    const zd::vec3 now = car->transform().position();
    // Adds the straight line since the last sample, so a bend driven within one interval counts as
    // its chord.
    run.passedDistance += glm::length(now - run.lastPosition);
    run.lastPosition = now;
}

void RealTimePursuitLevelsManager::initRepairItem() {
    if (PolicePursuitManager::Instance().currentLevel <= 0) return;
    zd::GameObject* holder = zd::GameObject::findWithTag("RepairHolder");
    if (!holder) return;
    startRoutine(spawnRepairItems(holder));
}

zd::Routine RealTimePursuitLevelsManager::spawnRepairItems(zd::Ref<zd::GameObject> holder) {
    // Several routines may wait; the first to wake takes the free slot, the rest wait on.
    do {
        co_await zd::until([this] { return canInitHealthItem; });
    } while (!canInitHealthItem);
    auto* h = holder.get();
    // The holder may have gone during the wait; leaving here keeps the slot free for another
    // routine.
    if (!h) co_return;
    auto& resources = zd::Engine::current().resources();
    // Bounded by the holder's children too: a holder with three gets three items.
    for (int i = 0; i < repairItemCount && i < h->transform().childCount(); ++i) {
        zd::Transform* position = h->transform().getChild(i);
        zd::GameObject* item = resources.instantiate(repairItem, position->position(), zd::kIdentity);
        if (item) item->transform().setParent(position, true);
    }
    // No wait lies between the check above and this line, so no other waiting routine can fill the
    // slot as well.
    canInitHealthItem = false;
}

void RealTimePursuitLevelsManager::repairCar(float repairCount) { PolicePursuitManager::Instance().carHealth += repairCount; }

void RealTimePursuitLevelsManager::die() {
    auto& run = PolicePursuitManager::Instance();
    GameManager::Instance().pursuitLevelTimer = false;
    // Adds only the part of the level that was played: 60 s with 15 left gives 45. It has to come
    // before timerTime is zeroed below.
    run.passedTime += run.levelTime(run.currentLevel) - run.timerTime;
    cancelInvokes();
    // The repeating sample is cancelled by now, so the stretch since the last one is added by hand
    // before the run is closed.
    updatePassedDistance();
    run.timerTime = 0;
    run.finishGame();
}

void RealTimePursuitLevelsManager::onDestroy() {
    _passed.reset();
    _death.reset();
    // An instance that has since taken over the pointer keeps it.
    if (_instance.get() == this) _instance = nullptr;
}

} // namespace ZantorGames
