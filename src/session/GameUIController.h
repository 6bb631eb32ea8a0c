// The head-up display page: speed and its unit, level and stars, health, timer,
// the buttons each game type shows, and the control sub-pages. Its button
// handlers hand the actions to the session.
#pragma once

#include "data/Enums.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "pages/AbstractUIScript.h"

#include <vector>

namespace ZantorGames {

class GameUITimer;
class HealthSlider;
class PageEngineScript;

// The widget references are filled from outside and may be empty, so the methods check each one
// before use.
class GameUIController : public AbstractUIScript {
public:
    // Ties one object to the game types that show it. Objects without an entry are not switched by
    // initUIElements.
    struct UIElement {
        zd::Ref<zd::GameObject> element;
        std::vector<Enums::GameType> gameTypes;
    };

    // Null until the display is first shown, so callers must check it.
    static GameUIController* instance() { return _instance.get(); }

    std::vector<UIElement> uIElements;
    // With both set, setLightsButtons leaves exactly one of the pair active.
    zd::Ref<zd::GameObject> lightOnButton, lightOffButton;
    zd::Ref<zd::GameObject> refreshButton;
    zd::Ref<zd::GameObject> walkButton;
    // A page engine of its own, inside the display, for the button, gyroscope and wheel controls.
    zd::Ref<PageEngineScript> controlsEngine;
    zd::Ref<GameUITimer> timer;
    zd::Ref<HealthSlider> healthSlider;
    // The parent of the star objects; its number of children is the most setStars can show.
    zd::Ref<zd::GameObject> stars;
    zd::Ref<zd::Text> levelText;
    zd::Ref<zd::Image> inifinityLevelImage;
    zd::Ref<zd::Text> speedometer;
    zd::Ref<zd::Text> kmOrMiPerhour;

    GameUITimer* getTimer() const { return timer.get(); }

    void show() override;
    void initUIElements(Enums::GameType gameType);
    void setKmMile();
    void setLightsButtons(bool state);
    void setWalkButton(bool state);
    void setControlsEngine(Enums::ControlType controlType);
    void setLevel(int level, bool inifinity);
    void setStars(int count);
    void setHealthSlider(float health);

    void onPause();
    void onSwichCamera();
    void onSlowMotion();
    void onBrake();
    void onRefresh();
    void onWalk();
    void onLightOnOff(bool state);

    void update() override;
    void onDestroy() override;

private:
    static inline zd::Ref<GameUIController> _instance;
};

} // namespace ZantorGames
