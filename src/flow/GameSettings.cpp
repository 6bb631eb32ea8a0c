/*
 * Answers straight from the flag in AdsController, keeping no copy here.
 */
#include "flow/GameSettings.h"

#include "services/AdsController.h"

namespace ZantorGames {

bool GameSettings::isAdsActive() { return AdsController::adsOn; }

} // namespace ZantorGames
