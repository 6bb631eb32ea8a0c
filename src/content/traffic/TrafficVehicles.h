// The traffic's own cheap vehicles: cars, vans, trucks and buses built from a few
// boxes and wheels, each with a near model of a few hundred triangles, a one-box far
// model, head and tail lamps, and a handful of paints.
#pragma once

#include "platform/traffic/TrafficCar.h"

#include <vector>

namespace ZantorGames {

std::vector<zd::TrafficVehicleKind> trafficVehicleKinds();

} // namespace ZantorGames
