// Shows the tyre smoke of a standing car, in the car controller's smoke colour, so
// the player sees what the disk colour does to it while choosing.
#pragma once

namespace zd {
class CarController;
}

namespace ZantorGames::TyreSmoke {

/// Starts or stops every wheel's smoke emitters.
void setShown(zd::CarController& car, bool shown);
/// Gives the emitters the car's current smoke colour (ground material 0).
void tint(zd::CarController& car);

} // namespace ZantorGames::TyreSmoke
