// Start-up of the platform services for one run: the analytics sink in the
// data directory (or none), the advertising service as an engine system, and
// the settings the controllers read (game identifier, adverts on or off).
#pragma once

#include "platform/ads/AdsSettings.h"
#include "services/PlayServiceUtilScript.h"

#include <filesystem>
#include <optional>

namespace zd {
class Engine;
}

namespace ZantorGames {

struct ServicesConfig {
    /// Folder of analytics.jsonl; none turns analytics off.
    std::optional<std::filesystem::path> analyticsDir;
    zd::ads::AdsSettings ads;
    PlayServiceSettings playServices;
};

/// Call once after the engine is made and before the first scene loads.
void startServices(zd::Engine& engine, const ServicesConfig& config);

/// `--ads off|house`: with "off" interstitials stay off (`adsOn` false) and nothing is fetched.
void setAdsMode(zd::ads::AdsMode mode);

} // namespace ZantorGames
