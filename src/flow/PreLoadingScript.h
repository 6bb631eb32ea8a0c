// The PreLoader scene's component: runs between any two main scenes. It may
// show an interstitial, releases unused assets, waits out an advert on screen,
// then loads the main scene the world manager holds as next.
#pragma once

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"

#include <memory>

#include <string>
#include <string_view>

namespace ZantorGames {

class PreLoadingScript : public zd::Component {
public:
    static bool withAd;
    static std::string adPlacementId;

    static void setAd(bool isWithAd, std::string_view adId);

    void start() override;
    /// Share of the hand-over done, 0..1: the advert's wait, then the next scene's load.
    float progress() const;

private:
    zd::Routine sequence();
    std::shared_ptr<zd::AsyncOperation> _nextLoad;
};

} // namespace ZantorGames
