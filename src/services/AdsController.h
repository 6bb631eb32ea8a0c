// The game's only contact with the advertising service: initialises it once per
// process, shows interstitials between scenes and on pause, offers rewarded
// adverts with a result callback, and counts every step as an analytics event.
// Its state is process-wide; the component only starts the service up.
#pragma once

#include "platform/ads/AdsListener.h"
#include "platform/core/Component.h"

#include <functional>
#include <string>
#include <string_view>

namespace ZantorGames {

class AdsController : public zd::Component {
public:
    /// Result of a rewarded advert: "Finished", "Skipped", "Failed", or "failed" when none was ready.
    using RewardedDelegate = std::function<void(const std::string&)>;

    static bool firstObject;
    static std::string gameId;
    static std::string adPlacementId;
    static std::string rewardedPlacementId;
    static bool adsOn;
    static int interstitialToNotShowCount;
    static int loadCount;
    static int currentDay;
    static RewardedDelegate rewardedCallback;

    static bool isAdGoing() { return _isAdGoing; }

    void awake() override;

    static void loadAndShowInterstitial(std::string_view gamePlacement);
    static void showInterstitial();
    static void loadAndShowInterstitialFrequency(int frequency, std::string_view gamePlacement);
    static bool isRewardedInterstitialReady();
    static void showRewardedInterstitial(RewardedDelegate callback, std::string_view gamePlacement);
    static bool showRewardedAd(RewardedDelegate callback);
    static void turnAdsOff() { adsOn = false; }
    static bool adsTurnedOn() { return adsOn; }

    /// The listener the service reports to (process-wide, outlives any scene).
    static zd::ads::AdsListener& listener();
    /// Back to the start-of-process state (a new engine in tests).
    static void resetState();

private:
    friend class AdsServiceListener;
    static bool _isAdGoing;
};

} // namespace ZantorGames
