// The player's driving input, gathered from every device: the desktop bridge writes the
// keyboard and gamepad values, the mobile controls write the touch values, and the
// player's car reads the sum. Tests drive a car by writing here.
#pragma once

#include "platform/vehicle/VehicleTypes.h"

namespace zd {

class DriverInputs {
public:
    static CarInputs& desktop();
    static CarInputs& mobile();
    /// Sum of the sources, clamped.
    static CarInputs combined();
    static void clear();
};

} // namespace zd
