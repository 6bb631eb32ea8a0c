/*
 * Prepares analytics, adverts and play-services settings for an engine from one configuration,
 * resetting process-wide state before the new values are applied.
 */
#include "services/ServicesStartup.h"

#include "platform/ads/AdService.h"
#include "platform/ads/HouseAdCard.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/JsonLinesSink.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/AdsController.h"

namespace ZantorGames {

void startServices(zd::Engine& engine, const ServicesConfig& config) {
    using zd::analytics::Analytics;
    // Drops the earlier sink first, so without a directory, or when opening fails, events do not
    // go on to the old one.
    Analytics::setSink(nullptr);
    if (config.analyticsDir) {
        auto sink = zd::analytics::JsonLinesSink::open(*config.analyticsDir);
        if (sink)
            Analytics::setSink(std::move(sink.value()));
        else
            zd::log::error("Analytics off: {}", sink.error());
    }
    // Must precede setAdsMode, since the reset turns adsOn back on.
    AdsController::resetState();
    AdsController::gameId = config.ads.gameId;
    // An engine that already has the service keeps it; only the mode below is applied anew.
    if (!engine.system<zd::ads::AdService>()) {
        auto* service = engine.addSystem(std::make_unique<zd::ads::AdService>(config.ads));
        service->adoptPresenter(std::make_unique<zd::ads::HouseAdPresenter>());
    }
    setAdsMode(config.ads.mode);
    PlayServiceUtilScript::settings() = config.playServices;
}

void setAdsMode(zd::ads::AdsMode mode) {
    AdsController::adsOn = mode != zd::ads::AdsMode::Off;
    if (auto* service = zd::ads::AdService::current()) service->setMode(mode);
}

} // namespace ZantorGames
