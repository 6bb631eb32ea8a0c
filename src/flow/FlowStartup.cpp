#include "flow/FlowStartup.h"

#include "flow/GameManager.h"
#include "flow/PreLoadingScript.h"
#include "flow/WorldManager.h"
#include "services/NativeController.h"

namespace ZantorGames {

void startFlow(zd::Engine& engine, const FlowStartup& startup) {
    WorldManager::resetInstance();
    GameManager::resetInstance();
    PreLoadingScript::setAd(false, "");
    NativeController::firstObject = true;
    startServices(engine, startup.services);
    NetworkReachability::settings() = startup.reachability;
    registerFlowScenes(engine, startup.scenes);
}

} // namespace ZantorGames
