// The figures of a run as the results screen reads them from the player handler.
#pragma once

#include "platform/traffic/TrafficPlayer.h"
#include "traffic/TrafficPayout.h"

namespace ZantorGames {

inline TrafficRunValues runValuesOf(const zd::TrafficPlayer& player) {
    const auto& r = player.run;
    return {r.score, r.distance, r.nearMisses, r.highSpeed, r.oppositeDirection};
}

} // namespace ZantorGames
