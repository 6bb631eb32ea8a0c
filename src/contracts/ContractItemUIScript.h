// One row of the contracts page: its number, cost and reward, best time and time
// allowed, and a button that takes the contract.
#pragma once

#include "contracts/Contract.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace ZantorGames::Contracts {

class ContractItemUIScript : public zd::Component {
public:
    zd::Ref<zd::Text> numberText;
    zd::Ref<zd::Text> costRewardText;
    zd::Ref<zd::Text> timeText;
    std::function<void(const Contract&)> onSelectAction;
    Contract currentContract;

    void show(const Contract& contract, int number, std::function<void(const Contract&)> callback);
    void hide();
    /// The row's button.
    void onSelect();
    /// "mm:ss", two digits each.
    static std::string formattedTime(int seconds);
};

} // namespace ZantorGames::Contracts
