// The two load runs on loopback: our client and room server, and a bare ENet relay
// carrying the same bytes at the same rates, for comparison.
#pragma once

#include "LoadRun.h"

namespace zd::net::bench {

/// N rooms × 4 clients, each streaming its car and the master also the robot, with calls.
LoadResult runArenaLoad(const LoadConfig& config);
/// The same traffic through a relay that only forwards ENet packets within groups of four.
LoadResult runBareRelayLoad(const LoadConfig& config);

} // namespace zd::net::bench
