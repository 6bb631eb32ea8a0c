// One call that readies a run of the game: process-wide state back to its
// start, the platform services (analytics, adverts), network reachability, the
// flow's scenes and the stored graphics quality. Call it after the data layer
// has started; the executable then loads the start scene (Intro).
#pragma once

#include "flow/FlowScenes.h"
#include "flow/NetworkReachability.h"
#include "services/ServicesStartup.h"

namespace ZantorGames {

struct FlowStartup {
    ServicesConfig services;
    ReachabilitySettings reachability;
    FlowSettings scenes;
};

void startFlow(zd::Engine& engine, const FlowStartup& startup);

} // namespace ZantorGames
