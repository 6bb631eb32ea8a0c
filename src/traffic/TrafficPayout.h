// What a finished traffic run pays: each part of the run times its money multiplier.
// The opposite-direction part goes into the player's money only, not the package's
// own currency.
#pragma once

#include "platform/traffic/TrafficSettings.h"

namespace ZantorGames {

struct TrafficRunValues {
    float score = 0;
    float distance = 0; ///< km
    int nearMisses = 0;
    float highSpeed = 0;
    float oppositeDirection = 0;
};

struct TrafficPayout {
    int distanceMoney = 0;
    int nearMissMoney = 0;
    int overspeedMoney = 0;
    int oppositeDirectionMoney = 0;

    static TrafficPayout of(const TrafficRunValues& run, const zd::TrafficSettings& s);
    /// Into the profile's money.
    int total() const { return distanceMoney + nearMissMoney + overspeedMoney + oppositeDirectionMoney; }
    /// Into the package's "Currency".
    int currency() const { return distanceMoney + nearMissMoney + overspeedMoney; }
};

} // namespace ZantorGames
