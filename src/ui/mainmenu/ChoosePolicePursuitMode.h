// The garage's touch-driven pursuit start panel: the selected car with its records at
// the chosen difficulty, and the start of the pursuit.
#pragma once

#include "data/Records.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace ZantorGames {

class ChoosePolicePursuitMode : public zd::Component {
public:
    /// One picture per car, named after it.
    std::vector<zd::SpritePtr> cars;
    zd::Ref<zd::Image> carLogo;
    zd::Ref<zd::Text> CarName;
    Records currentRecords;

    /// The picture named `carName`, else the first one.
    zd::SpritePtr getSprite(const std::string& carName) const;
    void init();
    void onStartGame();

    void onEnable() override;
    void update() override;
};

} // namespace ZantorGames
