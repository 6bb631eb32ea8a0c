// The run's head-up display: score, speed and distance, a pop-up for every near
// miss and a warning while the car is on the wrong side of the road.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Registration.h"

namespace zd {
class Text;
}

namespace ZantorGames {

class TrafficHud : public zd::Component {
public:
    zd::Ref<zd::Text> scoreText, speedText, distanceText;
    zd::Ref<zd::Text> nearMissPopup; ///< "NEAR MISS +200", fading out
    zd::Ref<zd::Text> wrongSidePopup;
    float popupTime = 1.2f; ///< s a pop-up stays

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    zd::Registration _nearMissLink;
    float _popupLeft = 0;
    int _shownScore = -1, _shownSpeed = -1, _shownMetres = -1;
};

} // namespace ZantorGames
