/*
 * Shows the contract pages over the driving display and holds the game still beneath them. The
 * data script calls the show methods when a position is entered or a trip ends, and the button
 * handlers call back into it to start a contract or close a finished one. pauseGame keeps the time
 * scale, the showing-contract flag and the menu's page in step. The countdown is a routine whose
 * polling of the data also ends the contract when its time is up.
 */
#include "contracts/ContractsViewUIScript.h"

#include "contracts/ContractItemUIScript.h"
#include "contracts/ContractsDataScript.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "session/GameMenuManager.h"
#include "session/GameUIController.h"
#include "session/GameUITimer.h"
#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"

namespace ZantorGames::Contracts {
namespace {

GameUITimer* hudTimer() {
    auto* hud = GameUIController::instance();
    return hud ? hud->getTimer() : nullptr;
}

void setActive(const zd::Ref<zd::GameObject>& o, bool on) {
    if (auto* g = o.get()) g->setActive(on);
}

} // namespace

ContractsViewUIScript::ContractsViewUIScript() : contractsData(&ContractsDataScript::instance()) {}

void ContractsViewUIScript::onEnable() {
    // The data script holds a single view, so the last one enabled gets its calls.
    if (contractsData) contractsData->addView(*this);
}

void ContractsViewUIScript::onDisable() { stopAllRoutines(); }

void ContractsViewUIScript::showContractsPage() {
    SoundEffects::pauseBgSounds(true);
    const std::vector<Contract>* contracts = nullptr;
    if (!contractsData || !contractsData->tryGetContracts(contracts) || !contracts) return;
    pauseGame(true);
    setActive(contractsPage, true);
    // The number of rows is fixed: with five rows and three contracts, rows one to three are
    // filled and the other two hidden. Contracts beyond the last row are not shown.
    for (size_t i = 0; i < items.size(); ++i) {
        auto* row = items[i].get();
        if (!row) continue;
        if (i < contracts->size())
            row->show((*contracts)[i], int(i) + 1, [this](const Contract& c) { onSelectContract(c); });
        else
            row->hide();
    }
}

void ContractsViewUIScript::hideContractsPage(bool contractTaken) {
    setActive(contractsPage, false);
    if (auto* hud = GameUIController::instance()) hud->setWalkButton(contractTaken);
    GameManager::Instance().contractTaken = contractTaken;
    SoundEffects::pauseBgSounds(false);
    pauseGame(false);
}

void ContractsViewUIScript::hideContractsPageClick() {
    SoundEffects::playClick2();
    hideContractsPage(false);
}

void ContractsViewUIScript::onSelectContract(const Contract& contract) {
    if (contractsData && contractsData->startContractEvent(contract)) {
        hideContractsPage(true);
        return;
    }
    // The pop-up does not depend on the page closed next; its own routine switches it off after
    // the wait.
    onShowNotEnoughMoneyPopup();
    hideContractsPage(false);
}

void ContractsViewUIScript::onShowNotEnoughMoneyPopup() { startRoutine(notEnoughMoney()); }

zd::Routine ContractsViewUIScript::notEnoughMoney() {
    setActive(notEnoughMoneyPopup, true);
    co_await zd::seconds(3);
    setActive(notEnoughMoneyPopup, false);
}

void ContractsViewUIScript::showTimer() {
    // Two countdowns at once would both poll the deadline and write to the same timer.
    stopRoutine(_countdown);
    _countdown = startRoutine(countdown());
}

void ContractsViewUIScript::hideTimer() {
    if (auto* timer = hudTimer()) timer->hide();
    stopAllRoutines();
}

zd::Routine ContractsViewUIScript::countdown() {
    double left = 0;
    // When this turns false at the deadline, tryGetTimer has already failed the contract and
    // opened the failed page, so only the timer is left to hide.
    while (contractsData && contractsData->tryGetTimer(left)) {
        if (auto* timer = hudTimer()) {
            if (!timer->isVisible()) timer->show();
            timer->setTimer(float(left));
        }
        co_await zd::nextFrame();
    }
    if (auto* timer = hudTimer()) timer->hide();
}

void ContractsViewUIScript::showFinishedPage() {
    // Has to come first: the deadline is in real time, which runs on under the page, and a live
    // countdown would later fail a contract already delivered.
    hideTimer();
    SoundEffects::pauseBgSounds(true);
    // Asking for the reward also pays it, so this may run only once per trip.
    const int reward = contractsData ? contractsData->getContractReward() : 0;
    if (auto* t = rewardText.get()) t->setText("$" + std::to_string(reward));
    setActive(contractFinishedPage, true);
    pauseGame(true);
}

void ContractsViewUIScript::onGetReward() {
    SoundEffects::playClick2();
    SoundEffects::pauseBgSounds(false);
    // Must precede showContractsPage, which lists the contracts of the position this call makes
    // current.
    if (contractsData) contractsData->getRewardEvent();
    setActive(contractFinishedPage, false);
    GameManager::Instance().contractTaken = false;
    pauseGame(false);
    showContractsPage();
}

void ContractsViewUIScript::showFailedPage() {
    GameManager::Instance().contractTaken = false;
    setActive(contractFailedPage, true);
    SoundEffects::pauseBgSounds(true);
    pauseGame(true);
}

void ContractsViewUIScript::hideFailedPage() {
    SoundEffects::playClick2();
    setActive(contractFailedPage, false);
    if (auto* hud = GameUIController::instance()) hud->setWalkButton(GameManager::Instance().contractTaken);
    SoundEffects::pauseBgSounds(false);
    pauseGame(false);
}

void ContractsViewUIScript::pauseGame(bool pause) {
    zd::Time::setTimeScale(pause ? 0.0f : 1.0f);
    GameManager::Instance().isShowingContract = pause;
    auto* menu = GameMenuManager::instance();
    if (!menu) return;
    if (pause) menu->hideAllPages();
    else menu->showPage<GameUIController>();
}

} // namespace ZantorGames::Contracts
