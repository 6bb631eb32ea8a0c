/*
 * Holds the advert state in statics, so callers need no component. The first awake that finds a
 * service attaches the listener and initialises it; after that, show requests go through a
 * readiness check to the service. Results come back through the listener, which clears the running
 * flag and passes the outcome of a rewarded advert to the stored callback.
 */
#include "services/AdsController.h"

#include "data/PlayerModel.h"
#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "sounds/SoundEffects.h"
#include "services/NativeFunctions.h"
#include "services/StatisticsUtil.h"

#include <chrono>

namespace ZantorGames {

bool AdsController::firstObject = true;
std::string AdsController::gameId = zd::ads::AdsSettings{}.gameId;
std::string AdsController::adPlacementId = "video";
std::string AdsController::rewardedPlacementId = "rewardedVideo";
bool AdsController::adsOn = true;
// Calls held back since the last one that loadAndShowInterstitialFrequency let through.
int AdsController::interstitialToNotShowCount = 0;
int AdsController::loadCount = 0;
int AdsController::currentDay = 0;
AdsController::RewardedDelegate AdsController::rewardedCallback;
bool AdsController::_isAdGoing = false;

namespace {

// Also false when there is no service, which is why callers may use AdService::current() unchecked
// after a true answer.
bool placementReady(const std::string& placement) {
    auto* service = zd::ads::AdService::current();
    return service && service->isReady(placement);
}

void trackWithPlacement(std::string_view event, std::string_view placement) {
    std::string name(event);
    name += placement;
    StatisticsUtil::trackEvent(name);
}

} // namespace

// Turns the service's reports into analytics events and, for the rewarded placement, into the text
// answer the callback expects.
class AdsServiceListener final : public zd::ads::AdsListener {
public:
    void onAdsReady(const std::string&) override {}
    void onAdsDidError(const std::string& message) override {
        zd::log::warning("Adverts: {}", message);
        StatisticsUtil::trackEvent("nimbo_ad_error");
    }
    void onAdsDidStart(const std::string& placement) override {
        StatisticsUtil::trackEvent("nimbo_ad_show_done");
        trackWithPlacement("nimbo_ad_show_done_", placement);
    }
    void onAdsDidFinish(const std::string& placement, zd::ads::ShowResult result) override {
        AdsController::_isAdGoing = false;
        // The running flag is cleared for every placement, but the outcome events and the callback
        // belong to the rewarded one alone.
        if (placement != AdsController::rewardedPlacementId) return;
        using zd::ads::ShowResult;
        // Any result other than Failed or Skipped counts as finished.
        const char* event = result == ShowResult::Failed    ? "nimbo_ad_rewarded_failed"
                            : result == ShowResult::Skipped ? "nimbo_ad_rewarded_skipped"
                                                            : "nimbo_ad_rewarded_finished";
        const char* answer = result == ShowResult::Failed ? "Failed" : result == ShowResult::Skipped ? "Skipped" : "Finished";
        StatisticsUtil::trackEvent(event);
        if (AdsController::rewardedCallback) AdsController::rewardedCallback(answer);
    }
};

zd::ads::AdsListener& AdsController::listener() {
    static AdsServiceListener l;
    return l;
}

void AdsController::awake() {
    using namespace std::chrono;
    auto age = system_clock::now() - PlayerModel::instance().getInstallDate();
    // Whole days, rounded down: 47 hours after the install date still gives 1.
    currentDay = static_cast<int>(duration_cast<hours>(age).count() / 24);
    zd::log::info("days passed:{}", currentDay);
    // The day count above is refreshed by each awake, while the service is set up once.
    if (!firstObject) return;
    auto* service = zd::ads::AdService::current();
    if (!service) {
        zd::log::warning("Adverts: the engine has no advertising service; none will be shown");
        // firstObject stays true on this path, so a later awake tries again.
        return;
    }
    firstObject = false;
    // Attached before initialize and load, so that reports made during those calls already have a
    // receiver.
    service->setListener(&listener());
    service->initialize(gameId, false);
    service->load("On enter");
}

void AdsController::loadAndShowInterstitial(std::string_view gamePlacement) {
    trackWithPlacement("nimbo_ad_placement_", gamePlacement);
    // Two attempts: the second catches a placement that became ready in between.
    showInterstitial();
    showInterstitial();
    // Counts requests, whether or not an advert was shown.
    ++loadCount;
}

void AdsController::showInterstitial() {
    // Tries are counted even with adverts off, so this event can outnumber the ready and not-ready
    // ones together.
    StatisticsUtil::trackEvent("nimbo_ad_show_try");
    if (!adsOn) return;
    if (!placementReady(adPlacementId)) {
        StatisticsUtil::trackEvent("nimbo_ad_show_not_ready");
        return;
    }
    // Set before show: if the service reported the finish from within that call, setting it
    // afterwards would leave the flag stuck on.
    _isAdGoing = true;
    zd::ads::AdService::current()->show(adPlacementId);
    StatisticsUtil::trackEvent("nimbo_ad_show_ready");
}

void AdsController::loadAndShowInterstitialFrequency(int frequency, std::string_view gamePlacement) {
    // With a frequency of 3, two calls return here and the third resets the counter and goes on; 1
    // or less lets every call through.
    if (++interstitialToNotShowCount < frequency) return;
    interstitialToNotShowCount = 0;
    loadAndShowInterstitial(gamePlacement);
}

bool AdsController::isRewardedInterstitialReady() {
    if (placementReady(rewardedPlacementId)) return true;
    StatisticsUtil::trackEvent("nimbo_ad_rewarded_not_ready");
    return false;
}

void AdsController::showRewardedInterstitial(RewardedDelegate callback, std::string_view gamePlacement) {
    trackWithPlacement("nimbo_ad_placement_", gamePlacement);
    showRewardedAd(std::move(callback));
}

bool AdsController::showRewardedAd(RewardedDelegate callback) {
    StatisticsUtil::trackEvent("nimbo_ad_rewarded_try_show");
    // Stored before show, because the listener reads it from here when the advert ends. A new
    // request replaces the callback of the one before.
    rewardedCallback = std::move(callback);
    if (placementReady(rewardedPlacementId)) {
        zd::ads::AdService::current()->show(rewardedPlacementId);
        return true;
    }
    // With nothing ready the callback is answered at once, so it has already run by the time false
    // is returned.
    if (rewardedCallback) rewardedCallback("failed");
    SoundEffects::playClickFail();
    NativeFunctions::showAlert("Failed to load video", "Try again later...");
    StatisticsUtil::trackEvent("nimbo_ad_rewarded_not_ready");
    return false;
}

void AdsController::resetState() {
    // Lets the next awake attach the listener and initialise again, as a newly added service
    // needs.
    firstObject = true;
    adsOn = true;
    _isAdGoing = false;
    interstitialToNotShowCount = 0;
    loadCount = 0;
    currentDay = 0;
    rewardedCallback = nullptr;
}

} // namespace ZantorGames
