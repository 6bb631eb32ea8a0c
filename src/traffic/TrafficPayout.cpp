/*
 * Converts a run's figures into whole amounts of money, one per part, using the multipliers of the
 * given settings.
 */
#include "traffic/TrafficPayout.h"

#include <cmath>

namespace ZantorGames {

TrafficPayout TrafficPayout::of(const TrafficRunValues& run, const zd::TrafficSettings& s) {
    TrafficPayout p;
    // Each part is rounded down by itself: 2.75 km at a multiplier of 50 is 137.5 and pays 137.
    p.distanceMoney = int(std::floor(run.distance * float(s.distanceMoneyMultiplier)));
    p.nearMissMoney = run.nearMisses * s.nearMissMoneyMultiplier;
    p.overspeedMoney = int(std::floor(run.highSpeed * float(s.highSpeedMoneyMultiplier)));
    p.oppositeDirectionMoney = int(std::floor(run.oppositeDirection * float(s.oppositeDirectionMoneyMultiplier)));
    return p;
}

} // namespace ZantorGames
