/*
 * Fills and shows one contract row, and passes its contract to the callback when the row is
 * pressed.
 */
#include "contracts/ContractItemUIScript.h"

#include "platform/core/GameObject.h"
#include "sounds/SoundEffects.h"

#include <fmt/format.h>

namespace ZantorGames::Contracts {

void ContractItemUIScript::show(const Contract& contract, int number, std::function<void(const Contract&)> callback) {
    onSelectAction = std::move(callback);
    // The row keeps its own copy, so a press does not depend on the caller's contract still
    // existing.
    currentContract = contract;
    if (auto* t = numberText.get()) t->setText("N" + std::to_string(number));
    if (auto* t = costRewardText.get()) t->setText(fmt::format("{0}/{1}", contract.cost, contract.reward));
    if (auto* t = timeText.get())
        t->setText(fmt::format("{0}/{1}", formattedTime(contract.bestTime), formattedTime(contract.duration)));
    gameObject().setActive(true);
}

void ContractItemUIScript::hide() { gameObject().setActive(false); }

void ContractItemUIScript::onSelect() {
    SoundEffects::playClick2();
    // Without a callback a press just clicks.
    if (onSelectAction) onSelectAction(currentContract);
}

std::string ContractItemUIScript::formattedTime(int seconds) {
    // 125 seconds gives "02:05"; from 100 minutes on the first part grows to three digits.
    return fmt::format("{:02d}:{:02d}", seconds / 60, seconds % 60);
}

} // namespace ZantorGames::Contracts
