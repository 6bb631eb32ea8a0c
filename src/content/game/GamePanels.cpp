/*
 * Builds the loader, pause, on-foot and no-connection pages. Each builder makes a stretched page,
 * adds its script, wires the widgets to it and returns the script as an AbstractUIScript, so the
 * caller can treat all four alike. The pause panel is filled by three column helpers: two hand
 * their widgets to the SettingsPanelScript, while the third uses a SettingsPanel of its own and
 * writes the sound and pedal choices straight to PlayerModel. None of the pages is hidden here, so
 * that is up to the caller.
 */
#include "content/game/GamePanels.h"

#include "content/game/GameUiKit.h"
#include "data/PlayerModel.h"
#include "platform/vehicle/TouchControlsRule.h"
#include "flow/Loader.h"
#include "flow/NoInternetPage.h"
#include "flow/SceneVisuals.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiFactory.h"
#include "session/JoystickUI.h"
#include "session/SettingsPanel.h"
#include "session/SettingsPanelScript.h"
#include "sounds/SoundEffects.h"
#include "pages/ClickableItem.h"

#include <array>

namespace ZantorGames {

namespace kit = GameUiKit;
using zd::GameObject;
using zd::vec2;
using zd::vec4;

namespace {

// Creates a toggle and restyles its caption if it has one. With a group it excludes the group's
// other toggles; with null it stands alone.
zd::Toggle* toggle(const char* name, GameObject* parent, vec2 position, const char* caption,
                   zd::ToggleGroup* group = nullptr) {
    auto* t = zd::ui::createToggle(name, parent, vec2(0, 1), position, caption);
    if (auto* text = t->gameObject().getComponentInChildren<zd::Text>(true)) {
        text->color = vec4(1);
        text->fontSize = 22;
    }
    if (group) t->setGroup(group);
    return t;
}

// Columns are 270 px wide and placed at x = 40, 330 and 620, which leaves 20 px between them and
// 50 at the right of the 940 px panel.
GameObject* column(const char* name, GameObject* parent, float x, const char* title) {
    GameObject* c = zd::ui::createObject(name, parent, vec2(0, 1), vec2(x, -80), vec2(270, 420));
    kit::label("Title", c, vec2(0, 1), vec2(0, 0), vec2(270, 34), title, 22, zd::TextAnchor::MiddleLeft, kit::kAccent);
    return c;
}

// Hands the widgets to the script without giving them the player's current settings; the values
// are not set here.
void assists(GameObject* panel, SettingsPanelScript* script) {
    GameObject* c = column("Assists", panel, 40, "ASSISTS");
    script->absToggle = toggle("absToggle", c, vec2(0, -50), "ABS");
    script->espToggle = toggle("espToggle", c, vec2(0, -95), "ESP");
    script->tcToggle = toggle("tcToggle", c, vec2(0, -140), "Traction control");
    script->shToggle = toggle("shToggle", c, vec2(0, -185), "Steering helper");
    kit::label("DriveTitle", c, vec2(0, 1), vec2(0, -245), vec2(270, 34), "DRIVE", 22, zd::TextAnchor::MiddleLeft,
               kit::kAccent);
    auto* slider = zd::ui::createSlider("engineBalanceSlider", c, vec2(0, 1), vec2(10, -300), vec2(240, 28));
    // Whole numbers from 0 to 2 give the slider three stops, one for each drive layout.
    slider->setMinValue(0);
    slider->setMaxValue(2);
    slider->setWholeNumbers(true);
    script->engineBalanceSlider = slider;
    // Written left to right under the stops 0, 1 and 2. The 60 px boxes start at -5, 105 and 215,
    // so their centres of 25, 135 and 245 fall near the start, middle and end of the slider, which
    // spans 10 to 250.
    const char* layouts[3] = {"RWD", "AWD", "FWD"};
    for (int i = 0; i < 3; ++i)
        kit::label(layouts[i], c, vec2(0, 1), vec2(i * 110.0f - 5, -335), vec2(60, 28), layouts[i], 18,
                   zd::TextAnchor::MiddleCenter, vec4(1, 1, 1, 0.8f));
}

void unitsAndControls(GameObject* panel, SettingsPanelScript* script) {
    GameObject* c = column("Display", panel, 330, "SPEED");
    // The shared group makes the two units exclude each other.
    auto* units = c->addComponent<zd::ToggleGroup>();
    script->kmToggle = toggle("kmToggle", c, vec2(0, -50), "km/h", units);
    script->mileToggle = toggle("mileToggle", c, vec2(0, -95), "mph", units);
    kit::label("ControlTitle", c, vec2(0, 1), vec2(0, -155), vec2(270, 34), "CONTROLS", 22, zd::TextAnchor::MiddleLeft,
               kit::kAccent);
    // The schemes get a group on an object of their own; in the units' group, picking a scheme
    // would clear the speed unit.
    GameObject* schemes = zd::ui::createObject("ControlTypes", c, vec2(0, 1), vec2(0, -190), vec2(270, 150));
    auto* group = schemes->addComponent<zd::ToggleGroup>();
    const std::array<std::pair<Enums::ControlType, const char*>, 3> kinds = {
        {{Enums::ControlType::LR, "Buttons"}, {Enums::ControlType::Gyroscope, "Tilt"},
         {Enums::ControlType::Wheel, "Steering wheel"}}};
    float y = 0;
    for (auto& [type, caption] : kinds) {
        std::string name = std::string(nameOf(type)) + "Toggle";
        // Stores each toggle with the type it stands for, so the script can go from one to the
        // other without relying on names or order.
        script->controlTypes.push_back({type, toggle(name.c_str(), schemes, vec2(0, y), caption, group)});
        y -= 45;
    }
}

void qualityAndSound(GameObject* panel) {
    GameObject* c = column("Graphics", panel, 620, "QUALITY");
    auto* settings = c->addComponent<SettingsPanel>();
    std::array<zd::Image*, 3> faces{};
    const char* names[3] = {"LowQuality", "MediumQuality", "HighQuality"};
    const char* captions[3] = {"Low", "Medium", "High"};
    std::array<zd::Button*, 3> buttons{};
    for (int i = 0; i < 3; ++i) {
        // The handler is empty because listeners are added afterwards: one below for the colours,
        // and whatever SettingsPanel attaches to the buttons it is given.
        buttons[i] = kit::button(names[i], c, vec2(0, 1), vec2(0, -50 - 60.0f * i), vec2(230, 50), captions[i], [] {});
        buttons[i]->gameObject().addComponent<ClickableItem>();
        faces[i] = buttons[i]->gameObject().getComponent<zd::Image>();
    }
    // Each button lights up when its quality is the chosen one.
    for (int i = 0; i < 3; ++i)
        buttons[i]->onClick.addListener([faces, i] {
            for (int j = 0; j < 3; ++j) faces[j]->color = j == i ? kit::kAccent : kit::kButton;
        });
    settings->low = buttons[0];
    settings->medium = buttons[1];
    settings->high = buttons[2];
    // The meaning is inverted: ticked is silence, so the value can be passed on unchanged as "off"
    // and as "pause".
    auto* sound = toggle("soundToggle", c, vec2(0, -250), "Sound off");
    sound->onValueChanged.addListener([](bool off) {
        // The click is requested before the audio is paused, so it comes ahead of the mute.
        SoundEffects::playClick2();
        PlayerModel::instance().setSoundOFF(off);
        zd::AudioListener::setPause(off);
    });
    settings->soundToggle = sound;
    // A desktop player's keys put the on-screen pedals away; ticked, they stay up.
    auto* pedals = toggle("touchControlsToggle", c, vec2(0, -300), "Show pedals");
    // Set without notifying, and before the listener is added, so showing the saved choice neither
    // clicks nor saves it again.
    pedals->setIsOnWithoutNotify(PlayerModel::instance().touchControlsAlways());
    pedals->onValueChanged.addListener([](bool always) {
        SoundEffects::playClick2();
        PlayerModel::instance().setTouchControlsAlways(always);
        // Applies the choice to the running session; the saved value is what buildGameHud reads
        // for the next one.
        zd::TouchControlsRule::setMode(always ? zd::TouchControlsMode::Always : zd::TouchControlsMode::Auto);
    });
}

} // namespace

AbstractUIScript* buildLoaderPage(GameObject* canvas) {
    GameObject* page = kit::stretched("Loader", canvas);
    // Fully opaque, unlike the pause page's dimming, so the scene behind does not show through.
    zd::ui::createImage("Backdrop", page, vec2(0.5f), vec2(0), vec2(4000), vec4(0.04f, 0.05f, 0.07f, 1));
    GameObject* holder = zd::ui::createObject("Holder", page, vec2(0.5f), vec2(0), vec2(300, 200));
    GameObject* circle = zd::ui::createObject("loaderCircle", holder, vec2(0.5f), vec2(0), vec2(80));
    // The holder and the circle must exist first, since the visuals are added to them. The circle
    // is a separate object so that the Loader script can be given that part alone.
    SceneVisuals::loader(*holder, *circle);
    auto* loader = page->addComponent<Loader>();
    loader->loaderCircle = circle;
    return loader;
}

AbstractUIScript* buildPausePanel(GameObject* canvas) {
    GameObject* page = kit::stretched("SettingsPanelScript", canvas);
    zd::ui::createImage("Dim", page, vec2(0.5f), vec2(0), vec2(4000), vec4(0, 0, 0, 0.55f));
    auto* panel = kit::panel("Panel", page, vec2(0.5f), vec2(0), vec2(940, 600), vec4(0.07f, 0.08f, 0.1f, 0.94f));
    GameObject* p = &panel->gameObject();
    kit::label("Paused", p, vec2(0.5f, 1), vec2(0, -16), vec2(400, 50), "PAUSED", 34);
    // Added before the columns are built, because assists and unitsAndControls store their widgets
    // in it.
    auto* script = page->addComponent<SettingsPanelScript>();
    assists(p, script);
    unitsAndControls(p, script);
    // Takes no script: this column keeps its own SettingsPanel and listeners.
    qualityAndSound(p);
    kit::button("onBackToGarage", p, vec2(0, 0), vec2(40, 30), vec2(300, 80), "GARAGE",
                [script] { script->onBackToGarage(); });
    kit::button("onResume", p, vec2(1, 0), vec2(-40, 30), vec2(300, 80), "RESUME", [script] { script->onResume(); },
                vec4(0.85f, 0.45f, 0.08f, 0.95f));
    return script;
}

// Has no dimming or backing panel, so the world stays visible while the player walks. The stick is
// at the bottom left and DRIVE at the bottom right, one for each thumb.
AbstractUIScript* buildOnFootPage(GameObject* canvas) {
    GameObject* page = kit::stretched("JoystickUI", canvas);
    auto* script = page->addComponent<JoystickUI>();
    auto* stick = zd::ui::createJoystick("Joystick", page, vec2(0, 0), vec2(60, 60), 240);
    script->joystick = stick;
    kit::button("onBackToCar", page, vec2(1, 0), vec2(-40, 40), vec2(200, 110), "DRIVE",
                [script] { script->onBackToCar(); }, vec4(0.85f, 0.45f, 0.08f, 0.9f));
    kit::label("Hint", page, vec2(0.5f, 1), vec2(0, -30), vec2(600, 40), "On foot", 26);
    return script;
}

// Shows a message with one way out: the button passes the press to the page script's onBack. The
// page has no dimming, just the panel in the middle.
AbstractUIScript* buildNoConnectionPage(GameObject* canvas) {
    GameObject* page = kit::stretched("NoInternetPage", canvas);
    auto* panel = kit::panel("Panel", page, vec2(0.5f), vec2(0), vec2(600, 240), vec4(0.07f, 0.08f, 0.1f, 0.94f));
    kit::label("Message", &panel->gameObject(), vec2(0.5f), vec2(0, 20), vec2(560, 60), "No connection", 30);
    auto* script = page->addComponent<NoInternetPage>();
    kit::button("onBack", &panel->gameObject(), vec2(0.5f, 0), vec2(0, 20), vec2(220, 64), "GARAGE",
                [script] { script->onBack(); });
    return script;
}

} // namespace ZantorGames
