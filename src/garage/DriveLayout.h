// Which wheels the engine drives, from a car's engine-balance setting: chosen on the
// pause panel, stored per car and put on the car each time it is built.
#pragma once

#include "platform/vehicle/VehicleTypes.h"

#include <optional>

namespace ZantorGames {

/// 0 rear, 1 all, 2 front; none for any other value (the car keeps its layout).
std::optional<zd::WheelType> driveLayout(float engineBalance);

} // namespace ZantorGames
