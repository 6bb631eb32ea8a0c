/*
 * Runs the pause between two main scenes as one routine, using advert settings that setAd stored
 * in statics before this scene's component existed.
 */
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

// Stays at 0.2 until the next load exists; a load half done then gives 0.2 + 0.8 * 0.5 = 0.6.
float PreLoadingScript::progress() const { return _nextLoad ? 0.2f + 0.8f * _nextLoad->progress() : 0.2f; }

void PreLoadingScript::start() { startRoutine(sequence()); }

zd::Routine PreLoadingScript::sequence() {
    if (withAd) AdsController::loadAndShowInterstitial(adPlacementId);
    co_await zd::nextFrame();
    zd::Engine::current().resources().unloadUnusedAssets();
    co_await zd::nextFrame();
    if (withAd && AdsController::isAdGoing()) co_await zd::whileTrue([] { return AdsController::isAdGoing(); });
    // The flag is static and would otherwise carry this advert into the next pass.
    withAd = false;
    _nextLoad = WorldManager::instance().loadNextWorld();
}

} // namespace ZantorGames
