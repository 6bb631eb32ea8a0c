// One delivery offered at a contract position: what it costs to take, what it pays
// on time, the trip time that still earns the full reward and the time allowed.
#pragma once

#include "platform/core/Object.h"

#include <string>

namespace ZantorGames::Contracts {

class ContractPositionScript;

struct Contract {
    std::string title = "Test Contract";
    int cost = 10;
    int reward = 20;
    int bestTime = 100; ///< s: trips up to this long earn the full reward
    int duration = 200; ///< s from taking to delivering
    zd::Ref<ContractPositionScript> destination;
    /// Index of the destination among the world's contract positions, as the world file gives it.
    int destinationIndex = -1;

    /// The reward for a trip of `elapsed` seconds: full up to the best time, then scaled down by it.
    int rewardFor(float elapsed) const;
};

} // namespace ZantorGames::Contracts
