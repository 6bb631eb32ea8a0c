#include "flow/PreLoadingScript.h"

#include "flow/WorldManager.h"
#include "platform/core/Engine.h"
#include "services/AdsController.h"

namespace ZantorGames {

bool PreLoadingScript::withAd = false;
std::string PreLoadingScript::adPlacementId;

void PreLoadingScript::setAd(bool isWithAd, std::string_view adId) {
    withAd = isWithAd;
    adPlacementId = adId;
}

void PreLoadingScript::start() { startRoutine(sequence()); }

zd::Routine PreLoadingScript::sequence() {
    if (withAd) AdsController::loadAndShowInterstitial(adPlacementId);
    co_await zd::nextFrame();
    zd::Engine::current().resources().unloadUnusedAssets();
    co_await zd::nextFrame();
    if (withAd && AdsController::isAdGoing()) co_await zd::whileTrue([] { return AdsController::isAdGoing(); });
    withAd = false;
    WorldManager::instance().loadNextWorld();
}

} // namespace ZantorGames
