#include "flow/FlowStartup.h"

#include "data/GameData.h"
#include "data/PlayerModel.h"
#include "data/QualitySettings.h"
#include "flow/GameManager.h"
#include "flow/PreLoadingScript.h"
#include "flow/SaveNotice.h"
#include "flow/WorldManager.h"
#include "platform/audio/GameAudio.h"
#include "platform/core/Engine.h"
#include "platform/render/QualitySettings.h"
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
    SaveNotice::install();

    // The game's quality presets select the renderer's levels; the stored choice applies from the first frame.
    QualitySettings::setHandler([](int level) { zd::QualitySettings::setLevel(level); });
    const int quality = PlayerModel::instance().quality();
    if (auto* data = GameData::instance())
        data->setQuality(quality);
    else
        QualitySettings::setQualityLevel(quality);
}

} // namespace ZantorGames
