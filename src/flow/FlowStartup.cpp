#include "flow/FlowStartup.h"

#include "flow/GameManager.h"
#include "flow/PreLoadingScript.h"
#include "flow/WorldManager.h"
#include "platform/audio/GameAudio.h"
#include "platform/core/Engine.h"
#include "services/NativeController.h"

namespace ZantorGames {

void startFlow(zd::Engine& engine, const FlowStartup& startup) {
    WorldManager::resetInstance();
    GameManager::resetInstance();
    PreLoadingScript::setAd(false, "");
    NativeController::firstObject = true;
    startServices(engine, startup.services);
    NetworkReachability::settings() = startup.reachability;
    // The flow's scenes click and mute through these; content may have registered them already.
    auto& store = engine.resources();
    if (!store.hasAsset(zd::kGameMixerPath)) zd::registerGameMixer(store);
    if (!store.hasAsset("Sounds/buttonClick2")) zd::registerSynthClips(store);
    registerFlowScenes(engine, startup.scenes);
}

} // namespace ZantorGames
