// The state of the contracts in a free-roam session, shared by the world's contract
// positions and the pages: which positions are on, the contract under way, the position
// the car stands in and the wall-clock deadline. One lives for the whole game; a new
// session starts it afresh.
#pragma once

#include "contracts/Contract.h"
#include "contracts/WayPointerDataScript.h"
#include "platform/core/Object.h"

#include <optional>
#include <vector>

namespace ZantorGames::Contracts {

class ContractPositionScript;
class ContractsViewUIScript;

class ContractsDataScript {
public:
    static ContractsDataScript& instance();

    WayPointerDataScript* wayPointerData = &WayPointerDataScript::instance();
    std::vector<zd::Ref<ContractPositionScript>> positions;
    std::optional<Contract> currentContract;
    zd::Ref<ContractPositionScript> enteredPosition;
    zd::Ref<ContractPositionScript> currentPosition;
    zd::Ref<ContractsViewUIScript> viewUIScript;
    /// Real seconds since start-up at which the running contract fails; real time runs through a pause.
    double timer = 0;

    /// Contracts exist only in free roam with a car the player owns.
    bool isActive() const;
    void addPosition(ContractPositionScript& position);
    void removePosition(ContractPositionScript& position);
    void enterPositionEvent(ContractPositionScript& position);
    void exitPositionEvent();
    /// False, and nothing spent, when the player cannot pay.
    bool startContractEvent(const Contract& contract);
    bool tryGetContracts(const std::vector<Contract>*& contracts) const;
    /// Seconds left while the deadline is ahead; past it the contract fails and this is false.
    bool tryGetTimer(double& timeLeft);
    /// Computes the reward of the finished trip and pays it.
    int getContractReward();
    void finishContractEvent();
    void failContractEvent();
    void getRewardEvent();
    void resetCurrentContract() { currentContract.reset(); }
    void addView(ContractsViewUIScript& view);

    /// Back to no contract and no positions, as a new session finds it.
    void reset();

private:
    void showPositions(bool on, const ContractPositionScript* except);
    static double now();
};

} // namespace ZantorGames::Contracts
