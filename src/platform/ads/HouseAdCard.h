// Our own full-screen advert: a card for the game's modes over everything else,
// with a count-down and a skip button that appears once the service allows a
// skip. It lives outside the scenes so a scene change never takes it down.
#pragma once

#include "platform/ads/AdPresenter.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace zd {
class Text;
}

namespace zd::ads {

/// Drives the card while an advert runs: count-down, the mode on show, the skip button.
class HouseAdCardView : public Component {
public:
    AdService* service = nullptr;
    Ref<Text> countdown;
    Ref<Text> tagline;
    Ref<GameObject> skipButton;
    std::vector<std::string> taglines;
    /// Seconds each tagline stays up.
    float taglineSeconds = 1.5f;

    void update() override;
};

class HouseAdPresenter final : public AdPresenter {
public:
    void present(AdService& service, const std::string& placement) override;
    void dismiss() override;
    /// The card's root while an advert is up.
    GameObject* card() const { return _card.get(); }

    static const std::vector<std::string>& modeTaglines();

private:
    Ref<GameObject> _card;
};

} // namespace zd::ads
