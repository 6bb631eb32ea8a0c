// The garage's chooser of the traffic run: night or sunny highway, the high score,
// and the start that loads the chosen traffic scene.
#pragma once

#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <vector>

namespace ZantorGames {

class ChooseTrafficMenu : public zd::Component {
public:
    struct TrafficSceneMode {
        Enums::TrafficMode world = Enums::TrafficMode::Night;
        zd::SpritePtr sceneSprite;
    };

    std::vector<TrafficSceneMode> trafficModes;
    std::vector<zd::Ref<zd::Button>> backButtons;
    zd::Ref<zd::Text> highScore;
    zd::Ref<zd::Text> sceneName;
    zd::Ref<zd::Image> sceneImage;
    Enums::TrafficMode sceneNameOnBuild = Enums::TrafficMode::Night;
    int currentIndex = 0;

    void onChooseTrafficScene();
    void onBack();
    void onChangeScene(int count);

    void awake() override;

private:
    void showMode();
};

} // namespace ZantorGames
