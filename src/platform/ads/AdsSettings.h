// Tunables of the local advertising service: the game's identifier at the
// service, the placements it keeps loaded, and the timing of its house adverts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zd::ads {

enum class AdsMode { House, Off };

/// "house" or "off"; anything else is House with a warning.
AdsMode parseAdsMode(std::string_view text);

struct AdsSettings {
    std::string gameId = "zantor-drive-desktop";
    std::vector<std::string> placements = {"video", "rewardedVideo", "On enter"};
    AdsMode mode = AdsMode::House;
    float loadSeconds = 0.5f;     ///< simulated fetch time of a placement (real seconds)
    float advertSeconds = 5.0f;   ///< length of a house advert (real seconds)
    float skippableAfter = 2.0f;  ///< the player may skip once this much has played
    /// The placement of interstitials, which the service paces (rewarded adverts are the player's choice, never paced).
    std::string interstitialPlacement = "video";
    /// An interstitial is ready again only this long after the last one was shown (real seconds).
    float interstitialPacingSeconds = 180.0f;
};

} // namespace zd::ads
