// The garage's touch chooser of the open world for free roam: left and right step
// through the worlds (kept in the profile at once), start loads the chosen world.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace ZantorGames {

class ChooseSceneScript : public zd::Component {
public:
    struct InitScene {
        std::string sceneName;
        zd::SpritePtr sceneSprite;
        std::string infoAboutScene;
        std::string sceneNameInPlayerSettings;
    };

    /// In world order, so an index is also the world's number.
    std::vector<InitScene> initScenes;
    zd::Ref<zd::Text> sceneName;
    zd::Ref<zd::Image> sceneImage;
    zd::Ref<zd::Text> infoAboutScene;
    int currentSceneIndex = 0;
    bool isGameStarted = false;

    /// The index `step` places from `index` among `count`, wrapping round.
    static int stepped(int index, int step, int count);

    void start() override;
    void update() override;

private:
    void showScene();
    void step(int by);
};

} // namespace ZantorGames
