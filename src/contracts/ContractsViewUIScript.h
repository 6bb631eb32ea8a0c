// The contracts' pages over the driving display: the offer of a position, the
// finished page with its reward, the failed page and the not-enough-money pop-up,
// and the countdown of the running contract on the display's timer.
#pragma once

#include "contracts/Contract.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

#include <vector>

namespace ZantorGames::Contracts {

class ContractItemUIScript;
class ContractsDataScript;

class ContractsViewUIScript : public zd::Component {
public:
    ContractsViewUIScript();

    ContractsDataScript* contractsData;
    zd::Ref<zd::GameObject> contractsPage;
    std::vector<zd::Ref<ContractItemUIScript>> items;
    zd::Ref<zd::GameObject> contractFinishedPage;
    zd::Ref<zd::Text> rewardText;
    zd::Ref<zd::GameObject> contractFailedPage;
    zd::Ref<zd::GameObject> notEnoughMoneyPopup;

    void showContractsPage();
    void hideContractsPage(bool contractTaken);
    void showFinishedPage();
    void showFailedPage();
    void hideTimer();
    void showTimer();
    void pauseGame(bool pause);
    void onSelectContract(const Contract& contract);
    void onShowNotEnoughMoneyPopup();

    // Buttons.
    void hideContractsPageClick();
    void onGetReward();
    void hideFailedPage();

    void onEnable() override;
    void onDisable() override;

private:
    zd::Routine countdown();
    zd::Routine notEnoughMoney();
    zd::RoutineHandle _countdown;
};

} // namespace ZantorGames::Contracts
