// Enumerations and the input record shared by the vehicle components.
#pragma once

namespace zd {

/// Which wheels the engine drives (sent as an int in the arena state stream).
enum class WheelType { FWD = 0, RWD = 1, AWD = 2 };

enum class IndicatorsOn { Off = 0, Right = 1, Left = 2, All = 3 };

enum class Axle { Auto, Front, Rear };

/// One step of driver input; every value 0..1 except steer (-1 left .. 1 right).
struct CarInputs {
    float throttle = 0;
    float brake = 0;
    float steer = 0;
    float handbrake = 0;
    float boost = 0;
    float clutch = 0;
};

} // namespace zd
