// Global switches the menus read.
#pragma once

namespace ZantorGames {

class GameSettings {
public:
    /// Interstitial adverts are on.
    static bool isAdsActive();
};

} // namespace ZantorGames
