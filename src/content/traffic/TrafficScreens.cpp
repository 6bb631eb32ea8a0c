/*
 * Builds the canvas for a traffic run: the live display with touch controls, the pause menu with
 * its options card, the results panel and the loader page. The handler components sit on the
 * canvas root and are added first, because the builders store widgets in their fields and the
 * buttons capture pointers to them. Control then flows from a button to its handler, which holds
 * the objects it shows or hides. Screens not needed at the start are built fully and then set
 * inactive. The results panel must be finished before its content is handed to the key handler.
 */
#include "content/traffic/TrafficScreens.h"

#include "content/game/GamePanels.h"
#include "content/game/GameUiKit.h"
#include "data/GameData.h"
#include "data/PlayerModel.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "platform/vehicle/MobileButton.h"
#include "platform/vehicle/MobileControls.h"
#include "sounds/SoundEffects.h"
#include "traffic/Lx_GameOverPanel.h"
#include "traffic/Lx_OptionsHandler.h"
#include "traffic/RevealAnimation.h"
#include "traffic/TrafficHud.h"
#include "traffic/TrafficKeys.h"
#include "pages/AbstractUIScript.h"

namespace ZantorGames {

namespace kit = GameUiKit;
using zd::GameObject;
using zd::vec2;
using zd::vec4;

namespace {

const vec4 kDim{0, 0, 0, 0.6f};
const vec4 kCard{0.07f, 0.08f, 0.1f, 0.94f};
const vec4 kGo{0.85f, 0.45f, 0.08f, 0.95f};

// A pad is a coloured panel with a caption and a MobileButton, and has no click listener. The
// caller stores the returned button in MobileControls, through which its state reaches the driving
// input.
zd::MobileButton* touchPad(const char* name, GameObject* parent, vec2 anchor, vec2 position, vec2 size,
                           vec4 colour, const char* caption) {
    auto* face = kit::panel(name, parent, anchor, position, size, colour);
    kit::label("Caption", &face->gameObject(), vec2(0.5f), vec2(0), size, caption, 26);
    return face->gameObject().addComponent<zd::MobileButton>();
}

// Fills the fields of the hud, the options handler and the touch controls as it creates the
// widgets, so all three depend on this running once per canvas.
void display(GameObject* root, TrafficHud* hud, TrafficKeys* keys, Lx_OptionsHandler* options) {
    GameObject* layer = kit::stretched("TrafficDisplay", root);
    auto* board = kit::panel("ScoreBoard", layer, vec2(0.5f, 1), vec2(0, -20), vec2(520, 120));
    GameObject* b = &board->gameObject();
    kit::label("ScoreCaption", b, vec2(0.5f, 1), vec2(0, -6), vec2(200, 26), "SCORE", 20, zd::TextAnchor::MiddleCenter,
               kit::kAccent);
    hud->scoreText = kit::label("scoreText", b, vec2(0.5f, 1), vec2(0, -48), vec2(300, 56), "0", 50);
    hud->distanceText =
        kit::label("distanceText", b, vec2(0, 0), vec2(20, 8), vec2(200, 30), "0 m", 22, zd::TextAnchor::MiddleLeft);
    hud->speedText =
        kit::label("speedText", b, vec2(1, 0), vec2(-20, 8), vec2(200, 30), "0 km/h", 22, zd::TextAnchor::MiddleRight);

    // Both popups start inactive and are handed to the hud. This one has no text yet, while the
    // wrong-way popup below has a fixed message.
    auto* popup = kit::label("nearMissPopup", layer, vec2(0.5f, 0.7f), vec2(0), vec2(700, 70), "", 48,
                             zd::TextAnchor::MiddleCenter, vec4(1, 0.85f, 0.2f, 1));
    popup->gameObject().setActive(false);
    hud->nearMissPopup = popup;
    auto* wrong = kit::label("wrongSidePopup", layer, vec2(0.5f, 0.6f), vec2(0), vec2(700, 50),
                             "WRONG WAY  x2 POINTS", 34, zd::TextAnchor::MiddleCenter, vec4(1, 0.3f, 0.25f, 1));
    wrong->gameObject().setActive(false);
    hud->wrongSidePopup = wrong;

    // Pausing goes through the key handler, whereas the camera button calls the options handler
    // directly.
    kit::button("onPause", layer, vec2(0, 1), vec2(24, -24), vec2(110, 70), "II", [keys] { keys->onPause(); });
    kit::button("ChangeCamera", layer, vec2(0, 1), vec2(150, -24), vec2(150, 70), "CAMERA",
                [options] { options->ChangeCamera(); });

    auto* controls = layer->addComponent<zd::MobileControls>();
    controls->gas = touchPad("Gas", layer, vec2(1, 0), vec2(-40, 40), vec2(150, 210), vec4(0.15f, 0.55f, 0.25f, 0.7f),
                             "GAS");
    controls->brake = touchPad("Brake", layer, vec2(1, 0), vec2(-210, 40), vec2(150, 130),
                               vec4(0.65f, 0.15f, 0.12f, 0.7f), "BRAKE");
    // Both steering pads share this parent, so the controls can show or hide them together through
    // leftRightGroup. The gas and brake pads stay outside it.
    GameObject* arrows = zd::ui::createObject("LeftRight", layer, vec2(0, 0), vec2(40, 40), vec2(340, 150));
    controls->leftRightGroup = arrows;
    controls->left = touchPad("Left", arrows, vec2(0, 0), vec2(0, 0), vec2(150, 150), kit::kButton, "<");
    controls->right = touchPad("Right", arrows, vec2(1, 0), vec2(0, 0), vec2(150, 150), kit::kButton, ">");

    // The counter belongs to the options handler, not to the hud, and starts inactive with empty
    // text. Being the last child added to the layer, it comes after the score board and pads.
    auto* counter = kit::label("counterText", layer, vec2(0.5f), vec2(0, 60), vec2(400, 200), "", 150,
                               zd::TextAnchor::MiddleCenter, vec4(1, 1, 1, 0.95f));
    counter->gameObject().setActive(false);
    options->counterText = counter;
}

// The card is a child of the paused menu, so it can be visible only while that menu is active too.
void optionsCard(GameObject* pausedMenu, Lx_OptionsHandler* options) {
    auto* card = kit::panel("optionsMenu", pausedMenu, vec2(0.5f), vec2(0), vec2(620, 430), kCard);
    GameObject* c = &card->gameObject();
    kit::label("OptionsTitle", c, vec2(0.5f, 1), vec2(0, -16), vec2(400, 50), "OPTIONS", 32);
    auto* units = kit::label("unitsText", c, vec2(0.5f, 1), vec2(0, -86), vec2(500, 40), "", 24);
    // The text is read from the profile on each call instead of being tracked here, so the label
    // shows the stored unit both at build time and after a switch. The lambda is copied into the
    // button's handler and holds only the label's pointer.
    auto showUnits = [units] {
        units->setText(PlayerModel::instance().kmMile() == Enums::SpeedType::MILE ? "Speed in mph" : "Speed in km/h");
    };
    showUnits();
    kit::button("onSwitchUnits", c, vec2(0.5f, 1), vec2(0, -140), vec2(300, 60), "SWITCH UNITS", [showUnits] {
        SoundEffects::playClick2();
        auto& profile = PlayerModel::instance();
        const bool miles = profile.kmMile() == Enums::SpeedType::MILE;
        // Miles become kilometres, and anything else becomes miles. The label is refreshed
        // afterwards, since it reads back the value stored here.
        profile.setKmMile(miles ? Enums::SpeedType::KMH : Enums::SpeedType::MILE);
        showUnits();
    });
    kit::button("onSoundOnOff", c, vec2(0.5f, 1), vec2(0, -210), vec2(300, 60), "SOUND ON / OFF", [] {
        SoundEffects::playClick2();
        auto& profile = PlayerModel::instance();
        profile.setSoundOFF(!profile.soundOFF());
        // The pause follows the flag just stored: with sound on, soundOFF goes from false to true
        // and the listener is paused. The next press reverses both.
        zd::AudioListener::setPause(profile.soundOFF());
    });
    // Picture quality: the presets the garage's settings use.
    GameObject* quality = zd::ui::createObject("optionsMenu_PP", c, vec2(0.5f, 1), vec2(0, -300), vec2(560, 60));
    const char* names[3] = {"LowQuality", "MediumQuality", "HighQuality"};
    const char* captions[3] = {"LOW", "MEDIUM", "HIGH"};
    // The index sets both the place and the preset: 0, 1 and 2 sit at x -185, 0 and 185 and pass
    // quality 1, 2 and 3. With buttons 170 wide, the step of 185 leaves a gap of 15.
    for (int i = 0; i < 3; ++i)
        kit::button(names[i], quality, vec2(0.5f), vec2(float(i - 1) * 185, 0), vec2(170, 56), captions[i], [i] {
            SoundEffects::playClick2();
            // Without a GameData instance the press only plays its click.
            if (auto* data = GameData::instance()) data->setQuality(i + 1);
        });
    kit::button("onCloseOptions", c, vec2(0.5f, 0), vec2(0, 20), vec2(240, 60), "BACK",
                [options] { options->OptionsMenu(false); }, kGo);
    card->gameObject().setActive(false);
    // The handler receives both the card and the quality row inside it, so the row can be switched
    // separately from the rest of the card.
    options->optionsMenu = c;
    options->optionsMenu_PP = quality;
}

// The menu has two layers under one root: the button card and the options card. Root and cards all
// start inactive, so showing the buttons takes two activations, pausedMenu and pausedButtons.
void pauseMenu(GameObject* root, Lx_OptionsHandler* options) {
    GameObject* menu = kit::stretched("pausedMenu", root);
    // The dimming image is far larger than the layout, so its edges stay off screen at other
    // aspect ratios.
    zd::ui::createImage("Dim", menu, vec2(0.5f), vec2(0), vec2(4000), kDim);
    auto* card = kit::panel("pausedButtons", menu, vec2(0.5f), vec2(0), vec2(460, 520), kCard);
    GameObject* c = &card->gameObject();
    kit::label("Paused", c, vec2(0.5f, 1), vec2(0, -16), vec2(400, 50), "PAUSED", 36);
    struct Entry {
        // Serves as the button's object name and also selects the highlighted entry, so renaming
        // "ResumeGame" here means changing the comparison in the loop too.
        const char* handler;
        const char* caption;
        std::function<void()> act;
    };
    const Entry entries[] = {
        {"ResumeGame", "RESUME", [options] { options->ResumeGame(); }},
        {"RestartGame", "RESTART", [options] { options->RestartGame(); }},
        {"OptionsMenu", "OPTIONS", [options] {
             // The click is played here for this entry; the other entries call their handler and
             // nothing else.
             SoundEffects::playClick2();
             options->OptionsMenu(true);
         }},
        {"ChangeCamera", "CAMERA", [options] { options->ChangeCamera(); }},
        {"MainMenu", "GARAGE", [options] { options->MainMenu(); }},
    };
    float y = -90;
    // Buttons go down in table order at y -90, -172, -254, -336 and -418. The step of 82 leaves 16
    // between buttons 66 high, and another entry would need a taller card.
    for (auto& e : entries) {
        kit::button(e.handler, c, vec2(0.5f, 1), vec2(0, y), vec2(340, 66), e.caption, e.act,
                    e.handler == std::string("ResumeGame") ? kGo : kit::kButton);
        y -= 82;
    }
    optionsCard(menu, options);
    menu->setActive(false);
    card->gameObject().setActive(false);
    options->pausedMenu = menu;
    options->pausedButtons = c;
}

// Builds a caption with up to two numbers: the value is returned and the money text is written to
// the reference. A null field gives no value text and a null return; a null moneyField leaves the
// reference untouched. At least one of them must be given, because the row's name is made from it.
zd::Text* resultRow(GameObject* parent, const char* field, const char* moneyField, const char* caption, float y,
                    zd::Ref<zd::Text>& money) {
    GameObject* row = zd::ui::createObject(std::string(field ? field : moneyField) + "Row", parent, vec2(0.5f, 1), vec2(0, y), vec2(640, 44));
    // Lower rows appear later, 0.05 more for each 60 units down: y -80 gives about 0.07 and y -400
    // about 0.33. The order of appearance therefore follows the layout without a separate index.
    row->addComponent<RevealAnimation>()->delay = 0.05f * (-y / 60);
    kit::label("Caption", row, vec2(0, 0.5f), vec2(10, 0), vec2(260, 40), caption, 26, zd::TextAnchor::MiddleLeft,
               vec4(1, 1, 1, 0.8f));
    zd::Text* value = field ? kit::label(field, row, vec2(0.5f, 0.5f), vec2(20, 0), vec2(180, 40), "0", 28,
                                         zd::TextAnchor::MiddleRight)
                            : nullptr;
    if (moneyField)
        money = kit::label(moneyField, row, vec2(1, 0.5f), vec2(-10, 0), vec2(160, 40), "0", 28,
                           zd::TextAnchor::MiddleRight, kit::kAccent);
    return value;
}

// Fills the panel's text fields while laying out the rows. The panel component itself is on the
// canvas root, so it stays active while its content is hidden.
void resultsPanel(GameObject* root, Lx_GameOverPanel* panel) {
    GameObject* content = kit::stretched("content", root);
    zd::ui::createImage("Dim", content, vec2(0.5f), vec2(0), vec2(4000), kDim);
    auto* card = kit::panel("Results", content, vec2(0.5f), vec2(0), vec2(720, 600), kCard);
    GameObject* c = &card->gameObject();
    kit::label("resultsTitle", c, vec2(0.5f, 1), vec2(0, -14), vec2(500, 56), "WRECKED!", 40, zd::TextAnchor::MiddleCenter,
               kit::kAccent);
    // The score row has no money column, so this only satisfies the reference parameter and stays
    // empty.
    zd::Ref<zd::Text> none;
    panel->totalScore = resultRow(c, "totalScore", nullptr, "Score", -80, none);
    panel->totalDistance = resultRow(c, "totalDistance", "totalDistanceMoney", "Distance (km)", -140,
                                     panel->totalDistanceMoney);
    panel->totalNearMiss =
        resultRow(c, "totalNearMiss", "totalNearMissMoney", "Near misses", -200, panel->totalNearMissMoney);
    panel->totalOverspeed = resultRow(c, "totalOverspeed", "totalOverspeedMoney", "High speed (s)", -260,
                                      panel->totalOverspeedMoney);
    panel->totalOppositeDirection = resultRow(c, "totalOppositeDirection", "totalOppositeDirectionMoney",
                                              "Wrong way (s)", -320, panel->totalOppositeDirectionMoney);
    zd::Ref<zd::Text> total;
    // The total has money but no count, so the row's name comes from moneyField and the null
    // return value is ignored.
    resultRow(c, nullptr, "totalMoney", "Money earned", -400, total);
    panel->totalMoney = total;
    kit::button("MainMenu", c, vec2(0, 0), vec2(40, 30), vec2(290, 80), "GARAGE", [panel] { panel->MainMenu(); });
    kit::button("playAgain", c, vec2(1, 0), vec2(-40, 30), vec2(290, 80), "PLAY AGAIN", [panel] { panel->playAgain(); },
                kGo);
    content->setActive(false);
    // The caller passes this object on to the key handler, so it must be set before resultsPanel
    // returns.
    panel->content = content;
}

} // namespace

// The screens are added from back to front: display, pause menu, results, then loader. Changing
// the order of these calls changes which screen covers which.
GameObject* buildTrafficScreens() {
    auto* canvas = zd::ui::createCanvas("TrafficCanvas");
    GameObject* root = &canvas->gameObject();
    auto* options = root->addComponent<Lx_OptionsHandler>();
    auto* results = root->addComponent<Lx_GameOverPanel>();
    auto* hud = root->addComponent<TrafficHud>();
    auto* keys = root->addComponent<TrafficKeys>();
    keys->options = options;
    display(root, hud, keys, options);
    pauseMenu(root, options);
    resultsPanel(root, results);
    // This has to follow resultsPanel, which sets content; any earlier and the key handler would
    // receive an unset reference.
    keys->results = results->content;
    // Last, so it covers everything while a scene change is under way.
    buildLoaderPage(root)->gameObject().setActive(false);
    return root;
}

} // namespace ZantorGames
