// Free-roam start page: step through the open worlds (the choice is stored at
// once) and start a free-roam session in the chosen one.
#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "pages/AbstractUIScript.h"

namespace ZantorGames {

class FreeMode : public AbstractUIScript {
public:
    zd::Ref<zd::Image> sceneImage;
    zd::Ref<zd::Text> sceneNameText;
    int currentID = 0;

    void show() override;
    void onPrevButton();
    void onNextButton();
    void onStartGame();
    void onBackMainManu();

private:
    void step(int by);
    void showWorld();
};

} // namespace ZantorGames
