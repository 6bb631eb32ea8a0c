#include "contracts/Contract.h"

namespace ZantorGames::Contracts {

int Contract::rewardFor(float elapsed) const {
    if (!(elapsed > float(bestTime))) return reward;
    // The integer product first, then divided and truncated toward zero.
    return int(float(reward * bestTime) / elapsed);
}

} // namespace ZantorGames::Contracts
