// Game distance to kilometres or miles.
#pragma once

#include "data/Enums.h"

namespace ZantorGames {

class UnitConverter {
public:
    /// Game distance units per kilometre.
    static constexpr float KM_PARAM = 400;
    /// Game distance units per mile.
    static constexpr float MILE_PARAM = 640;

    static constexpr float distanceToKM(float value) { return value / KM_PARAM; }
    static constexpr float distanceToMile(float value) { return value / MILE_PARAM; }
    /// Kilometres for KMH, miles for any other unit.
    static constexpr float distanceTo(float value, Enums::SpeedType speedType) {
        return speedType == Enums::SpeedType::KMH ? distanceToKM(value) : distanceToMile(value);
    }
};

} // namespace ZantorGames
