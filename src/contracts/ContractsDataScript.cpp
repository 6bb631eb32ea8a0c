/*
 * Runs a delivery contract from offer to payment. Entering a position offers its contracts or, at
 * the running contract's destination, finishes the trip. Starting a contract charges its cost,
 * aims the arrow, switches off the other positions and sets a real-time deadline. The view's
 * countdown polls that deadline through tryGetTimer, and the poll itself fails a late contract.
 * The finished page asks for the reward, so currentContract has to stay set until getRewardEvent
 * clears it.
 */
#include "contracts/ContractsDataScript.h"

#include "contracts/ContractPositionScript.h"
#include "contracts/ContractsViewUIScript.h"
#include "data/GameData.h"
#include "data/PlayerModel.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames::Contracts {

ContractsDataScript& ContractsDataScript::instance() {
    static ContractsDataScript data;
    return data;
}

double ContractsDataScript::now() { return zd::Time::realtimeSinceStartup(); }

void ContractsDataScript::reset() {
    positions.clear();
    currentContract.reset();
    enteredPosition = nullptr;
    currentPosition = nullptr;
    timer = 0;
}

bool ContractsDataScript::isActive() const {
    auto* data = GameData::instance();
    return data && data->isContractsModeActive();
}

void ContractsDataScript::addPosition(ContractPositionScript& position) {
    for (auto& p : positions)
        if (p.get() == &position) return;
    positions.emplace_back(&position);
}

void ContractsDataScript::removePosition(ContractPositionScript& position) {
    std::erase_if(positions, [&](const zd::Ref<ContractPositionScript>& p) { return !p || p.get() == &position; });
}

void ContractsDataScript::enterPositionEvent(ContractPositionScript& position) {
    // A repeated entry without an exit in between is ignored, so one visit cannot finish the
    // contract twice or reopen the page.
    if (enteredPosition.get() == &position) return;
    enteredPosition = &position;
    currentPosition = &position;
    if (currentContract && currentContract->destination.get() == &position) {
        finishContractEvent();
        return;
    }
    if (auto* view = viewUIScript.get()) view->showContractsPage();
}

void ContractsDataScript::exitPositionEvent() {
    // currentPosition is kept, since tryGetContracts reads that one.
    enteredPosition = nullptr;
    if (auto* view = viewUIScript.get()) view->hideContractsPage(false);
}

bool ContractsDataScript::startContractEvent(const Contract& contract) {
    // Charged before anything else changes, so a refusal leaves contract, arrow and positions as
    // they were.
    if (!PlayerModel::instance().spendMoney(contract.cost)) return false;
    currentContract = contract;
    auto* destination = contract.destination.get();
    if (!destination) zd::log::warning("Contracts: a contract without a destination was taken");
    if (wayPointerData && destination) wayPointerData->showWayPointer(destination->transform().position());
    showPositions(false, destination);
    // Set before showTimer, because the countdown reads it and an old deadline would fail the new
    // contract.
    timer = now() + contract.duration;
    if (auto* view = viewUIScript.get()) view->showTimer();
    return true;
}

bool ContractsDataScript::tryGetContracts(const std::vector<Contract>*& contracts) const {
    contracts = nullptr;
    auto* position = currentPosition.get();
    if (!position) return false;
    contracts = &position->contracts;
    return true;
}

bool ContractsDataScript::tryGetTimer(double& timeLeft) {
    timeLeft = timer - now();
    if (timeLeft > 0) return true;
    timeLeft = 0;
    failContractEvent();
    return false;
}

int ContractsDataScript::getContractReward() {
    if (!currentContract) return 0;
    const double left = std::max(0.0, timer - now());
    // Time left is rounded down, which rounds elapsed time up: with a duration of 60 and 12.4 s
    // left, 48 s count as used. A late arrival counts as the full duration.
    const float elapsed = float(currentContract->duration - int(std::floor(left)));
    const int r = currentContract->rewardFor(elapsed);
    PlayerModel::instance().earnMoney(r);
    return r;
}

void ContractsDataScript::finishContractEvent() {
    zd::Time::setTimeScale(0);
    // The finished page pays through getContractReward itself, so a second call here would pay
    // twice.
    if (auto* view = viewUIScript.get()) view->showFinishedPage();
    else getContractReward();
    if (wayPointerData) wayPointerData->hideWayPointer();
    showPositions(true, nullptr);
}

void ContractsDataScript::failContractEvent() {
    if (wayPointerData) wayPointerData->hideWayPointer();
    showPositions(true, nullptr);
    currentContract.reset();
    if (auto* view = viewUIScript.get()) view->showFailedPage();
}

void ContractsDataScript::getRewardEvent() {
    // The destination just reached becomes the position whose contracts are offered next.
    currentPosition = enteredPosition;
    zd::Time::setTimeScale(1);
    currentContract.reset();
}

void ContractsDataScript::addView(ContractsViewUIScript& view) { viewUIScript = &view; }

void ContractsDataScript::showPositions(bool on, const ContractPositionScript* except) {
    for (auto& ref : positions)
        if (auto* p = ref.get(); p && p != except) p->setShown(on);
}

} // namespace ZantorGames::Contracts
