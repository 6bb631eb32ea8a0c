/*
 * Builds the driving display under one stretched root that carries the GameUIController, and hands
 * that controller the texts, buttons and groups it has to update. Two separate mechanisms decide
 * what is visible: the controller's uIElements list ties objects to game types, and a touch rule
 * on the root holds the objects that depend on how the player drives. Where both apply, they act
 * on different objects, one nested in the other, so neither overwrites the other's choice. The
 * touch rule's mode is set before the parts are built, and the needle's pieces go back to the
 * caller.
 */
#include "content/game/GameHud.h"

#include "content/game/GameUiKit.h"
#include "content/game/Minimap.h"
#include "data/PlayerModel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiFactory.h"
#include "platform/vehicle/MobileButton.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/MobileSteeringWheel.h"
#include "platform/vehicle/TouchControlsRule.h"
#include "session/GameScript.h"
#include "session/GameUIController.h"
#include "session/PlayerVehicleScript.h"
#include "sounds/SoundEffects.h"
#include "pages/ClickableItem.h"
#include "session/GameUITimer.h"
#include "session/HealthSlider.h"
#include "session/HudFormat.h"
#include "session/MobileController.h"
#include "session/NeedleGraphic.h"
#include "pages/PageEngineScript.h"

namespace ZantorGames {

namespace kit = GameUiKit;
using zd::GameObject;
using zd::vec2;
using zd::vec4;
using Type = Enums::GameType;

namespace {

// These lists live for the whole program, which lets the button tables below hold plain pointers
// to them. Arena is in neither, so a button tied to one of them is not listed for that type.
const std::vector<Type> kFreeRoam{Type::Local, Type::Online};
const std::vector<Type> kDriving{Type::Local, Type::Online, Type::Pursuit};

// Makes a captioned panel that works as a hold button. The result still has to be assigned to a
// control page or to MobileControls by the caller.
zd::MobileButton* pedal(const char* name, GameObject* parent, vec2 anchor, vec2 position, vec2 size, vec4 color,
                        const char* caption) {
    auto* image = kit::panel(name, parent, anchor, position, size, color);
    kit::label("Label", &image->gameObject(), vec2(0.5f), vec2(0), size, caption, 26);
    return image->gameObject().addComponent<zd::MobileButton>();
}

/// Shows `o` only while the player drives by touch (a key or the gamepad hides it).
void touchOnly(GameObject* hudRoot, GameObject* o) {
    // The first call adds the rule to the root and later calls find it there, so all targets share
    // one rule.
    auto* rule = hudRoot->getComponent<zd::TouchControlsVisibility>();
    if (!rule) rule = hudRoot->addComponent<zd::TouchControlsVisibility>();
    rule->targets.push_back(o);
}

/// What a control page draws; hidden while a key or the gamepad drives, while the page
/// itself stays on, so its wait for the first pedal keeps running.
GameObject* touchParts(GameObject* page) {
    // The name must match the child made in controlPage. Without such a child the page itself is
    // returned, and hiding that would also hide the page's script.
    zd::Transform* t = page->transform().find("Touch");
    return t ? &t->gameObject() : page;
}

/// One control scheme: gas and brake on the right; on the left what steers.
template <typename Page> Page* controlPage(const char* name, GameObject* parent) {
    GameObject* root = kit::stretched(name, parent);
    auto* page = root->addComponent<Page>();
    // Sits on the same object as the page script, so buildControlPages can fetch it again with
    // getComponent to add the steering parts.
    auto* controls = root->addComponent<zd::MobileControls>();
    GameObject* touch = kit::stretched("Touch", root);
    // The pedals go under the Touch child, not directly under the page, so hiding them leaves the
    // page active. Gas takes 150 px from an offset of 40, and brake starts at 210, which leaves a
    // gap of 20.
    page->gas = pedal("Gas", touch, vec2(1, 0), vec2(-40, 40), vec2(150, 210), vec4(0.15f, 0.55f, 0.25f, 0.7f), "GAS");
    page->brake = pedal("Brake", touch, vec2(1, 0), vec2(-210, 40), vec2(150, 130), vec4(0.65f, 0.15f, 0.12f, 0.7f),
                        "BRAKE");
    // The page and MobileControls share the same two buttons, so both see one pressed state.
    controls->gas = page->gas;
    controls->brake = page->brake;
    return page;
}

// Builds the three schemes side by side under one holder, whose PageEngineScript gets them as its
// pages. Each scheme shares the pedals' layout and differs in what is added on the left.
void buildControlPages(GameObject* root, GameUIController* hud) {
    GameObject* holder = kit::stretched("Controls", root);
    auto* engine = holder->addComponent<PageEngineScript>();

    auto* lr = controlPage<LRMobileController>("LRControls", holder);
    auto* lrControls = lr->gameObject().getComponent<zd::MobileControls>();
    GameObject* arrows = zd::ui::createObject("LeftRight", touchParts(&lr->gameObject()), vec2(0, 0), vec2(40, 40), vec2(340, 150));
    // The group is handed over along with its two buttons, so the pair can be handled as one
    // object.
    lrControls->leftRightGroup = arrows;
    lrControls->left = pedal("Left", arrows, vec2(0, 0), vec2(0, 0), vec2(150, 150), kit::kButton, "<");
    lrControls->right = pedal("Right", arrows, vec2(1, 0), vec2(0, 0), vec2(150, 150), kit::kButton, ">");

    // This scheme has no steering widget to touch; a text hint takes the place the others use for
    // theirs.
    auto* gyro = controlPage<GyroMobileController>("GyroControls", holder);
    kit::label("TiltHint", touchParts(&gyro->gameObject()), vec2(0, 0), vec2(40, 40), vec2(360, 50), "Tilt to steer", 24,
               zd::TextAnchor::MiddleLeft, vec4(1, 1, 1, 0.8f));

    auto* wheelPage = controlPage<WheelMobileController>("WheelControls", holder);
    auto* wheelControls = wheelPage->gameObject().getComponent<zd::MobileControls>();
    auto* ring = zd::ui::createImage("SteeringWheel", touchParts(&wheelPage->gameObject()), vec2(0, 0), vec2(40, 40), vec2(210),
                                     vec4(1, 1, 1, 0.55f));
    ring->sprite = zd::sprites::ring(256, 34);
    // The ring is both the group and the object that carries the steering wheel component, so
    // hiding the group takes the wheel's input with it.
    wheelControls->wheelGroup = &ring->gameObject();
    wheelControls->steeringWheel = ring->gameObject().addComponent<zd::MobileSteeringWheel>();

    engine->setPages({lr, gyro, wheelPage});
    hud->controlsEngine = engine;
    // The casts give the three different page classes one pointer type, which the braced list
    // needs. What gets registered is each page's Touch child.
    for (AbstractUIScript* page : {static_cast<AbstractUIScript*>(lr), static_cast<AbstractUIScript*>(gyro),
                                   static_cast<AbstractUIScript*>(wheelPage)})
        touchOnly(root, touchParts(&page->gameObject()));
}

/// The speed read-out, top right, with the rev arc drawn as dots along the needle's path.
void buildSpeedometer(GameObject* root, GameUIController* hud, GameHudParts& parts) {
    auto* box = kit::panel("Speedometer", root, vec2(1, 1), vec2(-24, -24), vec2(300, 170));
    GameObject* face = &box->gameObject();
    auto* speed = kit::label("speedometer", face, vec2(0.5f, 0), vec2(0, 38), vec2(200, 76), "0", 64,
                             zd::TextAnchor::MiddleCenter);
    auto* unit = kit::label("kmOrMiPerhour", face, vec2(0.5f, 0), vec2(0, 8), vec2(120, 30), "Km/h", 20,
                            zd::TextAnchor::MiddleCenter, kit::kAccent);
    hud->speedometer = speed;
    hud->kmOrMiPerhour = unit;

    // Start, control and end of the needle's curve, relative to the arc's centre. The marker
    // objects and the dotted path are both made from these values, so the dots and the needle
    // points stay in step.
    const vec2 anchors[3] = {{-125, -20}, {0, 75}, {125, -20}};
    const char* names[3] = {"NeedleStart", "NeedleControl", "NeedleEnd"};
    GameObject* arc = zd::ui::createObject("RevArc", face, vec2(0.5f, 0.62f), vec2(0), vec2(260, 90));
    for (int i = 0; i < 3; ++i) {
        auto* p = zd::ui::createObject(names[i], arc, vec2(0.5f), anchors[i], vec2(1));
        // Index 0 is the start, 1 the control point and 2 the end; the caller receives them in
        // this order.
        parts.needlePoints[i] = &zd::RectTransform::of(*p);
    }
    auto path = HudFormat::needlePath(anchors[0], anchors[1], anchors[2], 50);
    // Draws every third point of the path, so the arc reads as separate dots. If the path has 50
    // points, that is i = 0, 3 and so on to 48, or 17 dots.
    for (size_t i = 0; i < path.size(); i += 3) {
        const float t = float(i) / float(path.size());
        // The last fifth of the arc is red. With 50 points, i = 39 gives 0.78 and stays white,
        // while i = 42 gives 0.84 and turns red.
        vec4 color = t > 0.8f ? vec4(0.95f, 0.25f, 0.2f, 0.9f) : vec4(1, 1, 1, 0.35f);
        auto* dot = zd::ui::createImage("RevDot", arc, vec2(0.5f), path[i], vec2(7), color);
        dot->sprite = zd::sprites::circle(16);
        // A dot is decoration and must not catch presses.
        dot->raycastTarget = false;
    }
    // The needle starts on the first point of the path, which therefore must not be empty.
    auto* needle = zd::ui::createObject("arrow", arc, vec2(0.5f), path.front(), vec2(8, 34));
    auto* g = needle->addComponent<NeedleGraphic>();
    g->color = kit::kAccent;
    g->raycastTarget = false;
    parts.needle = &zd::RectTransform::of(*needle);
}

/// The map under the speedometer: roads around the player, north up.
void buildMinimap(GameObject* root) {
    // Sized to fit between the speedometer and the pedals on a 21:9 screen.
    constexpr float side = 150;
    // The offset of 202 is the speedometer's margin of 24 plus its height of 170 and a gap of 8,
    // so a change to that box has to be followed here. The extra 12 px leave a border of 6 on each
    // side.
    auto* frame = kit::panel("Minimap", root, vec2(1, 1), vec2(-24, -202), vec2(side + 12, side + 12));
    GameObject* f = &frame->gameObject();
    // Created fully transparent, so no blank white square shows while there is no road picture.
    auto* roads = zd::ui::createImage("MinimapRoads", f, vec2(0.5f), vec2(0), vec2(side), vec4(0));
    roads->raycastTarget = false;
    GameObject* dots = zd::ui::createObject("MinimapDots", f, vec2(0.5f), vec2(0), vec2(side));
    auto* arrow = zd::ui::createImage("MinimapPlayer", f, vec2(0.5f), vec2(0), vec2(24), kit::kAccent);
    arrow->sprite = zd::sprites::arrow(32);
    arrow->raycastTarget = false;
    auto* map = f->addComponent<Minimap>();
    map->roads = roads;
    map->player = &arrow->gameObject();
    map->dots = dots;
    // Must equal the side of the roads and dots objects, since Minimap is told the size here as a
    // separate number.
    map->side = side;
}

/// Timer, level, stars and health, top centre.
void buildStatus(GameObject* root, GameUIController* hud) {
    // The timer's box is not added to uIElements, so no game type is tied to it.
    auto* box = kit::panel("Status", root, vec2(0.5f, 1), vec2(0, -20), vec2(300, 64));
    GameObject* status = &box->gameObject();
    GameObject* timerObject = zd::ui::createObject("timer", status, vec2(0.5f), vec2(0), vec2(280, 48));
    auto* timer = timerObject->addComponent<GameUITimer>();
    // The time is split into two labels that meet at a seam: this one is right-aligned and ends at
    // x = 68, the milliseconds are left-aligned and start at 65. Changing digits therefore do not
    // push the other part around.
    timer->timerText = kit::label("timerText", timerObject, vec2(0.5f), vec2(-22, 0), vec2(180, 48), "00:00:", 36,
                                  zd::TextAnchor::MiddleRight);
    timer->timerMIllText = kit::label("timerMIllText", timerObject, vec2(0.5f), vec2(100, -2), vec2(70, 40), "000",
                                      24, zd::TextAnchor::MiddleLeft, vec4(1, 1, 1, 0.7f));
    hud->timer = timer;

    // Level, stars and health belong to the pursuit and the arena.
    auto* pursuitBox = kit::panel("PursuitStatus", root, vec2(0.5f, 1), vec2(0, -92), vec2(360, 76));
    // From here on, status names the second box, and the rows below hang under it.
    status = &pursuitBox->gameObject();
    hud->uIElements.push_back({status, {Type::Pursuit, Type::Arena}});

    GameObject* levelRow = zd::ui::createObject("LevelRow", status, vec2(0.5f, 1), vec2(0, -6), vec2(320, 30));
    // The box is listed for pursuit and arena, this row for pursuit alone, so an arena game is
    // left with the health bar.
    hud->uIElements.push_back({levelRow, {Type::Pursuit}});
    hud->levelText = kit::label("levelText", levelRow, vec2(0, 0.5f), vec2(10, 0), vec2(120, 30), "Level 1", 20,
                                zd::TextAnchor::MiddleLeft);
    // The image itself is transparent and serves as a holder for the sign, so the controller can
    // switch both with one pointer.
    auto* infinity = zd::ui::createImage("inifinityLevelImage", levelRow, vec2(0, 0.5f), vec2(80, 0), vec2(40, 30),
                                         vec4(0));
    kit::label("Sign", &infinity->gameObject(), vec2(0.5f), vec2(0), vec2(40, 30), "\xE2\x88\x9E", 26,
               zd::TextAnchor::MiddleCenter, kit::kAccent);
    infinity->gameObject().setActive(false);
    hud->inifinityLevelImage = infinity;

    GameObject* stars = zd::ui::createObject("stars", levelRow, vec2(1, 0.5f), vec2(-10, 0), vec2(120, 30));
    for (int i = 0; i < 3; ++i) {
        auto* star = kit::label("Star", stars, vec2(0, 0.5f), vec2(i * 38.0f, 0), vec2(34, 30), "\xE2\x98\x85", 26,
                                zd::TextAnchor::MiddleCenter, kit::kAccent);
        (void)star;
    }
    // The controller gets the group, not the single stars, and has to reach them as its children.
    hud->stars = stars;

    auto* back = zd::ui::createImage("healthSlider", status, vec2(0.5f, 0), vec2(0, 14), vec2(320, 12),
                                     vec4(1, 1, 1, 0.15f));
    auto* fill = zd::ui::createImage("Fill", &back->gameObject(), vec2(0, 0.5f), vec2(0), vec2(320, 12));
    // A filled image shows part of itself by its fill amount, so the bar shortens without a change
    // to its rectangle.
    fill->type = zd::ImageType::Filled;
    fill->fillMethod = zd::FillMethod::Horizontal;
    hud->uIElements.push_back({&back->gameObject(), {Type::Pursuit, Type::Arena}});
    auto* slider = back->gameObject().addComponent<HealthSlider>();
    slider->fill = fill;
    slider->healthText = kit::label("healthText", &back->gameObject(), vec2(1, 0.5f), vec2(0, 17), vec2(70, 22), "100%", 16,
                                    zd::TextAnchor::MiddleRight);
    // Comes after fill and healthText are assigned, so both are in place when the first value is
    // set.
    slider->setValue(100);
    hud->healthSlider = slider;
}

// Declared ahead because buildActions calls it and its body follows later.
void buildTouchItems(GameObject* root, GameUIController* hud);

/// The round action buttons down the left edge and the pause button in the corner.
void buildActions(GameObject* root, GameUIController* hud) {
    // Not added to uIElements, so pausing is not tied to a game type.
    kit::button("onPause", root, vec2(0, 1), vec2(24, -24), vec2(96, 96), "II", [hud] { hud->onPause(); });
    GameObject* column = zd::ui::createObject("Actions", root, vec2(0, 1), vec2(32, -134), vec2(80, 340));
    struct Entry {
        const char* handler;
        const char* caption;
        std::function<void()> fn;
        const std::vector<Type>* types;
    };
    const Entry entries[] = {
        {"onSwichCamera", "CAM", [hud] { hud->onSwichCamera(); }, &kDriving},
        {"onSlowMotion", "SLOW", [hud] { hud->onSlowMotion(); }, &kFreeRoam},
        {"onRefresh", "RESET", [hud] { hud->onRefresh(); }, &kDriving},
        {"onWalk", "WALK", [hud] { hud->onWalk(); }, &kFreeRoam},
    };
    // Buttons step down by 60 px: the four entries sit at 0, -60, -120 and -180, and the lights
    // follow at -240, ending at -292 within the column's 340.
    float y = 0;
    for (const auto& e : entries) {
        auto* b = kit::button(e.handler, column, vec2(0, 1), vec2(0, y), vec2(80, 52), e.caption, e.fn);
        hud->uIElements.push_back({&b->gameObject(), *e.types});
        // Compared as std::string because comparing two const char pointers would compare
        // addresses, not text. Renaming a handler in the table would leave the controller's
        // pointer unset.
        if (std::string(e.handler) == "onRefresh") hud->refreshButton = &b->gameObject();
        if (std::string(e.handler) == "onWalk") hud->walkButton = &b->gameObject();
        y -= 60; // five fit above the steering buttons even on a 21:9 screen
    }
    // The lights button has two faces; each press steps the car's lights and swaps the face.
    GameObject* lights = zd::ui::createObject("Lights", column, vec2(0, 1), vec2(0, y), vec2(80, 52));
    // Both faces lie in the same spot and differ in the flag they pass: this one sends false, the
    // other true. The controller gets both so that it can show one at a time.
    auto* on = kit::button("onLightOnOff", lights, vec2(0.5f), vec2(0), vec2(80, 52), "LIGHTS",
                           [hud] { hud->onLightOnOff(false); }, vec4(0.8f, 0.6f, 0.15f, 0.85f));
    auto* off = kit::button("onLightOnOff", lights, vec2(0.5f), vec2(0), vec2(80, 52), "LIGHTS",
                            [hud] { hud->onLightOnOff(true); });
    hud->lightOnButton = &on->gameObject();
    hud->lightOffButton = &off->gameObject();
    // The game type is tied to the holder, not to the faces, so showing the lights for a game type
    // does not disturb which face is up.
    hud->uIElements.push_back({lights, kDriving});
    // The game type picks the button, the input picks its holder: both must agree to show it.
    GameObject* brakeHolder = kit::stretched("TouchBrake", root);
    touchOnly(root, brakeHolder);
    // The offset of 380 is the brake pedal's 210 plus its width of 150 and a gap of 20.
    auto* brake = kit::button("onBrake", brakeHolder, vec2(1, 0), vec2(-380, 40), vec2(120, 100), "HAND\nBRAKE",
                              [hud] { hud->onBrake(); });
    hud->uIElements.push_back({&brake->gameObject(), kDriving});
    buildTouchItems(root, hud);
}

/// The small items beside the pause button. Three are touch items the session reads by name
/// each frame (drift preset, restart, front lights); the fourth takes the car to the nearest repair point.
void buildTouchItems(GameObject* root, GameUIController* hud) {
    struct Item {
        const char* name;
        const char* caption;
        vec2 position;
        const std::vector<Type>* types;
    };
    // The names are lookup keys and must stay as spelled, including the space in "Front Lights".
    // Positions form a grid of two columns, 116 px apart, and two rows, 58 px apart; its fourth
    // cell is left for the repair button.
    const Item items[] = {
        {"DriftMode", "DRIFT", vec2(136, -24), &kDriving},
        {"RestartButton", "RESTART", vec2(136, -82), &kDriving},
        {"Front Lights", "BEAMS", vec2(252, -24), &kDriving},
    };
    for (const auto& item : items) {
        // A button, so a press makes it the selected object, which is what a touch item registers.
        auto* button = kit::button(item.name, root, vec2(0, 1), item.position, vec2(104, 50), item.caption, [] {});
        // The press handler above is empty; what the item does is left to the code that reads it
        // by name.
        button->gameObject().addComponent<ClickableItem>()->sizeChange = 0.95f;
        hud->uIElements.push_back({&button->gameObject(), *item.types});
    }
    // The car is looked up at the moment of the press, so the display can be built before there is
    // one. Without a game or a car the press just clicks.
    auto* repair = kit::button("goToNearChechkpoint", root, vec2(0, 1), vec2(252, -82), vec2(104, 50), "REPAIR", [] {
        SoundEffects::playClick2();
        if (GameScript* game = GameScript::instance())
            if (PlayerVehicleScript* car = game->playerVehicle()) car->goToNearChechkpoint();
    });
    hud->uIElements.push_back({&repair->gameObject(), kFreeRoam});
}

} // namespace

// Builds the whole display and returns the controller with the needle's parts, which are not
// stored in the controller here, so the caller has to connect them. The controller is added first
// because the builders write into it.
GameHudParts buildGameHud(GameObject* canvas) {
    GameHudParts parts;
    GameObject* root = kit::stretched("GameUIController", canvas);
    auto* hud = root->addComponent<GameUIController>();
    parts.hud = hud;
    // Each session starts with the touch controls up; the first key or stick puts them away.
    zd::TouchControlsRule::reset();
    // Follows the reset, so the player's saved choice is what holds when the session starts.
    zd::TouchControlsRule::setMode(PlayerModel::instance().touchControlsAlways() ? zd::TouchControlsMode::Always
                                                                                : zd::TouchControlsMode::Auto);
    buildControlPages(root, hud);
    buildSpeedometer(root, hud, parts);
    buildMinimap(root);
    buildStatus(root, hud);
    buildActions(root, hud);
    return parts;
}

} // namespace ZantorGames
