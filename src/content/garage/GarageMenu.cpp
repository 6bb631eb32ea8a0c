/*
 * Builds the garage menu in code: one canvas holding a set of pages, of which the main page is
 * shown and the others made here start hidden. Each builder adds its page script first, then
 * creates the widgets, stores those the script must update in its fields, and binds buttons to its
 * methods. Creation order matters, since later siblings draw over earlier ones. Once the pages
 * exist they are collected from the canvas and handed to the page engine, and the returned
 * GarageMenu carries the few objects needed outside.
 */
#include "content/garage/GarageMenu.h"

#include "content/garage/MenuKit.h"
#include "flow/Loader.h"
#include "flow/MainMenuManager.h"
#include "flow/NoInternetPage.h"
#include "flow/SceneVisuals.h"
#include "garage/showroom/CameraController.h"
#include "garage/characters/JoysticPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiFactory.h"
#include "pages/ClickableItem.h"
#include "ui/customize/CustomizePages.h"
#include "pages/PageEngineScript.h"
#include "ui/mainmenu/ArenaStartPage.h"
#include "ui/mainmenu/FreeMode.h"
#include "ui/mainmenu/MainMenuPage.h"
#include "ui/mainmenu/PoliceDifficultyPage.h"
#include "ui/mainmenu/PoliceStartPage.h"
#include "ui/mainmenu/SettingsPage.h"
#include "ui/mainmenu/SoundSlider.h"
#include "ui/mainmenu/TrafficModePage.h"

namespace zd::content::garage {
namespace {

using namespace ZantorGames;

/// Binds a page's handler to a new button: the page is looked up at click time.
template <typename P> std::function<void()> call(P* page, void (P::*handler)()) {
    // A Ref is captured and not the pointer, so a click that arrives when the Ref gives null is
    // dropped. The handler must be a member function without arguments.
    Ref<P> ref(page);
    return [ref, handler] {
        if (auto* p = ref.get()) (p->*handler)();
    };
}

// Visibility is set as soon as the script is attached, so hidden pages get their widgets while
// already inactive, and their fields are filled before they are first shown.
template <typename P> P* addPage(const char* name, GameObject* root, bool visible = false) {
    GameObject* obj = page(name, root);
    P* p = obj->addComponent<P>();
    obj->setActive(visible);
    return p;
}

/// A start page's frame: its title and back button; returns the page's root.
GameObject* frame(AbstractUIScript& page, const char* text, const char* backHandler, std::function<void()> onBack) {
    GameObject* r = &page.gameObject();
    title(r, text);
    backButton(backHandler, r, std::move(onBack));
    return r;
}

/// The page's main action, at the bottom centre.
void mainAction(const char* handler, GameObject* r, const char* text, std::function<void()> onClick) {
    button(handler, r, vec2(0.5f, 0), vec2(0, 24), vec2(300, 70), text, std::move(onClick), true);
}

Image* marker(const char* name, GameObject* parent, vec2 anchor, vec2 pos, vec2 size, vec4 color) {
    Image* img = ui::createImage(name, parent, anchor, pos, size, color);
    // The sliced type stretches the middle of the 64 by 64 sprite and keeps its corners, so one
    // small picture fits markers of different sizes.
    img->sprite = sprites::roundedRect(64, 64, 10);
    img->type = ImageType::Sliced;
    // Markers lie over cards and buttons. If they took raycasts, a press on a traffic button would
    // stop at its shade.
    img->raycastTarget = false;
    return img;
}

void carButtons(MainMenuPage* p, GameObject* root, GarageMenu& out) {
    GameObject* cars = ui::createObject("changeCarsUI", root, vec2(0.5f), vec2(0), vec2(0));
    // The group is stretched to the full page so the anchors 0.26 and 0.74 mean shares of its
    // width: 260 and 740 on a page 1000 wide. With the zero size it was created with, both buttons
    // would land on the same spot.
    RectTransform::of(*cars).stretch();
    // Placed by the screen's width, so on a square screen the right one stays clear of the PLAY panel.
    button("onLeftButtonClick", cars, vec2(0.26f, 0.5f), vec2(0, 20), vec2(84, 110), "<", call(p, &MainMenuPage::onLeftButtonClick));
    button("onRightButtonClick", cars, vec2(0.74f, 0.5f), vec2(0, 20), vec2(84, 110), ">", call(p, &MainMenuPage::onRightButtonClick));
    out.changeCarsUI = cars;
}

void carPanel(MainMenuPage* p, GameObject* root) {
    GameObject* info = panel("carInfo", root, vec2(0.5f, 0), vec2(0, 20), vec2(460, 180));
    p->currentCarName = label("currentCarName", info, vec2(0.5f, 1), vec2(0, -10), vec2(440, 44), "", 34);
    p->currentCarPrice = label("currentCarPrice", info, vec2(0.5f, 1), vec2(0, -54), vec2(440, 30), "", 22, kDim);
    p->carFigures = label("carFigures", info, vec2(0.5f, 1), vec2(0, -86), vec2(440, 28), "", 19, kDim);

    // This row and lockableButtons below take the same rectangle, so showing both at once draws
    // one over the other. The page holds both as fields and can switch between buying and
    // customising.
    GameObject* lock = ui::createObject("carLock", info, vec2(0.5f, 0), vec2(0, 12), vec2(380, 56));
    label("lockedText", lock, vec2(0, 0.5f), vec2(6, 0), vec2(150, 40), "LOCKED", 22, vec4(1, 0.55f, 0.45f, 1));
    button("onBuyFunction", lock, vec2(1, 0.5f), vec2(-6, 0), vec2(200, 56), "BUY", call(p, &MainMenuPage::onBuyFunction), true);
    p->carLock = lock;

    GameObject* owned = ui::createObject("lockableButtons", info, vec2(0.5f, 0), vec2(0, 12), vec2(380, 56));
    button("onCustomizePage", owned, vec2(0.5f), vec2(0), vec2(240, 56), "CUSTOMIZE", call(p, &MainMenuPage::onCustomizePage), true);
    p->lockableButtons = owned;
}

void header(MainMenuPage* p, GameObject* root) {
    GameObject* top = panel("top", root, vec2(0, 1), vec2(16, -16), vec2(430, 70));
    button("onBackToCharacters", top, vec2(0, 0.5f), vec2(8, 0), vec2(56, 54), "<", call(p, &MainMenuPage::onBackToCharacters));
    p->moneyText = label("moneyText", top, vec2(0, 0.5f), vec2(72, 0), vec2(140, 54), "", 28, kAccent);
    InputField* name = ui::createInputField("nameInput", top, vec2(1, 0.5f), vec2(-8, 0), vec2(200, 50), "Your name");
    Ref<MainMenuPage> ref(p);
    // This handler receives the typed text, which call cannot pass on, so it is bound by hand with
    // the same Ref check.
    name->onEndEdit.addListener([ref](const std::string& text) {
        if (auto* page = ref.get()) page->onChangeName(text);
    });
    p->nameInput = name;
    button("onClickSettings", root, vec2(1, 1), vec2(-16, -16), vec2(190, 64), "SETTINGS", call(p, &MainMenuPage::onClickSettings));
}

void modeButtons(MainMenuPage* p, GameObject* root) {
    GameObject* modes = panel("modes", root, vec2(1, 0.5f), vec2(-16, -40), vec2(230, 330));
    label("modesTitle", modes, vec2(0.5f, 1), vec2(0, -8), vec2(210, 34), "PLAY", 24, kDim);
    // Each entry carries the button's name, its caption and the member function to run, so a new
    // mode is one more row. The panel is 330 tall and the fourth button ends at 252 + 60 = 312, so
    // a fifth needs a taller panel.
    struct Mode { const char* handler; const char* text; void (MainMenuPage::*fn)(); };
    const Mode list[] = {{"onFreeMode", "FREE ROAM", &MainMenuPage::onFreeMode},
                         {"onPolicePage", "POLICE CHASE", &MainMenuPage::onPolicePage},
                         {"onTrafficMode", "TRAFFIC", &MainMenuPage::onTrafficMode},
                         {"onDeathMatchPage", "ARENA", &MainMenuPage::onDeathMatchPage}};
    float y = -48;
    for (const Mode& m : list) {
        // Only the first row passes y == -48 and gets the accent. The comparison is exact and
        // works because y still holds its start value untouched, so a change to that value must be
        // made in both places.
        button(m.handler, modes, vec2(0.5f, 1), vec2(0, y), vec2(200, 60), m.text, call(p, m.fn), y == -48);
        y -= 68;
    }
}

// The image is fully transparent and serves just to catch touches. Its name comes from
// CameraController, so the code that reads the drag and this code agree on it.
void orbitArea(GameObject* root) {
    // Behind every control: a drag on the empty screen turns the camera around the car.
    Image* area = ui::createImage(CameraController::orbitTouchName, root, vec2(0.5f), vec2(0), vec2(0), vec4(0));
    RectTransform::of(area->gameObject()).stretch();
    area->gameObject().addComponent<ClickableItem>()->type = ClickableItem::Type::Holdable;
}

/// The walking joystick: a touch area at the bottom left; the stick comes to the finger.
GameObject* walkStick(GameObject* root) {
    Image* area = ui::createImage("Joystick", root, vec2(0, 0), vec2(0, 0), vec2(400, 380), vec4(0));
    // The hint stays visible to show where to press. Its corner at 50 plus half of 180 puts its
    // centre at 140, the point where the base is placed too, so the two rings line up at first.
    Image* hint = ui::createImage("JoystickHint", &area->gameObject(), vec2(0, 0), vec2(50, 50), vec2(180), vec4(1, 1, 1, 0.18f));
    hint->sprite = sprites::ring(180, 10);
    hint->raycastTarget = false;
    Image* ring = ui::createImage("JoystickBase", &area->gameObject(), vec2(0, 0), vec2(140, 140), vec2(180), vec4(1, 1, 1, 0.4f));
    ring->sprite = sprites::circle(180);
    ring->raycastTarget = false;
    // The base is placed by its middle, so a position written to it is the centre of the ring.
    RectTransform::of(ring->gameObject()).pivot = vec2(0.5f);
    // The knob is a child of the base, so it moves and hides with it. Neither takes raycasts,
    // which leaves the touch to the large area that carries the script.
    Image* knob = ui::createImage("Handle", &ring->gameObject(), vec2(0.5f), vec2(0), vec2(80), vec4(0.15f, 0.18f, 0.25f, 0.9f));
    knob->sprite = sprites::circle(80);
    knob->raycastTarget = false;
    auto* stick = area->gameObject().addComponent<JoysticPlayer>();
    stick->background = &RectTransform::of(ring->gameObject());
    stick->handle = &RectTransform::of(knob->gameObject());
    ring->gameObject().setActive(false);
    return &area->gameObject();
}

MainMenuPage* mainPage(GameObject* root, GarageMenu& out) {
    auto* p = addPage<MainMenuPage>("MainMenuPage", root, true);
    GameObject* r = &p->gameObject();
    // The orbit area comes first so that the controls made after it lie on top and get the touch
    // before the camera does. The walking area follows, under the panels and buttons.
    orbitArea(r);
    out.joystick = walkStick(r);
    header(p, r);
    carButtons(p, r, out);
    carPanel(p, r);
    modeButtons(p, r);
    return p;
}

void freeMode(GameObject* root) {
    auto* p = addPage<FreeMode>("FreeMode", root);
    GameObject* r = frame(*p, "FREE ROAM", "onBackMainManu", call(p, &FreeMode::onBackMainManu));
    GameObject* card = panel("worldCard", r, vec2(0.5f), vec2(0, 10), vec2(620, 430));
    p->sceneImage = marker("sceneImage", card, vec2(0.5f, 1), vec2(0, -16), vec2(580, 310), vec4(0.55f, 0.62f, 0.7f, 1));
    p->sceneNameText = label("sceneNameText", card, vec2(0.5f, 0), vec2(0, 40), vec2(420, 56), "", 34);
    // The arrows belong to the page, not the card: at 400 from the centre and 90 wide they begin
    // at 355, clear of the card's edge at 310.
    button("onPrevButton", r, vec2(0.5f), vec2(-400, 10), vec2(90, 120), "<", call(p, &FreeMode::onPrevButton));
    button("onNextButton", r, vec2(0.5f), vec2(400, 10), vec2(90, 120), ">", call(p, &FreeMode::onNextButton));
    mainAction("onStartGame", r, "START", call(p, &FreeMode::onStartGame));
}

void policeDifficulty(GameObject* root) {
    auto* p = addPage<PoliceDifficultyPage>("PoliceDifficultyPage", root);
    GameObject* r = frame(*p, "POLICE CHASE: DIFFICULTY", "OnBackMainManu", call(p, &PoliceDifficultyPage::OnBackMainManu));
    struct Level { const char* handler; const char* text; const char* field; void (PoliceDifficultyPage::*fn)(); };
    // One index serves this table, selectImages and the fields array in the loop, all in the order
    // easy, medium, hard. A change of order in one must be made in the others.
    const Level levels[] = {{"onSelectEasyGame", "EASY", "Easytext", &PoliceDifficultyPage::onSelectEasyGame},
                            {"onSelectMediumGame", "NORMAL", "Mediumtext", &PoliceDifficultyPage::onSelectMediumGame},
                            {"onSelectHardGame", "HARD", "Hardtext", &PoliceDifficultyPage::onSelectHardGame}};
    for (int i = 0; i < 3; ++i) {
        float x = (i - 1) * 300.0f;
        GameObject* card = panel(std::string("difficulty") + levels[i].text, r, vec2(0.5f), vec2(x, 30), vec2(260, 300));
        p->selectImages[i] = marker("selectImage", card, vec2(0.5f), vec2(0), vec2(268, 308), vec4(kAccent.r, kAccent.g, kAccent.b, 0.9f));
        p->selectImages[i]->gameObject().transform().setAsFirstSibling();
        Text* t = label(levels[i].field, card, vec2(0.5f, 1), vec2(0, -30), vec2(240, 50), levels[i].text, 34, p->color2);
        zd::Ref<Text>* fields[] = {&p->Easytext, &p->Mediumtext, &p->Hardtext};
        *fields[i] = t;
        button(levels[i].handler, card, vec2(0.5f, 0), vec2(0, 20), vec2(200, 60), "SELECT", call(p, levels[i].fn));
    }
    mainAction("onNext", r, "NEXT", call(p, &PoliceDifficultyPage::onNext));
}

void policeStart(GameObject* root) {
    auto* p = addPage<PoliceStartPage>("PoliceStartPage", root);
    GameObject* r = frame(*p, "POLICE CHASE", "onBackMainManu", call(p, &PoliceStartPage::onBackMainManu));
    GameObject* card = panel("recordsCard", r, vec2(0.5f), vec2(0, 20), vec2(760, 380));
    Image* icon = ui::createImage("carImage", card, vec2(0, 0.5f), vec2(24, 20), vec2(300, 170));
    icon->preserveAspect = true;
    p->carImage = icon;
    p->carNameText = label("carNameText", card, vec2(0, 0.5f), vec2(24, -100), vec2(300, 44), "", 30);
    const char* names[] = {"Level", "Time", "Police cars", "Distance", "Money"};
    // The setters follow the order of names above: index 2 pairs Police cars with policeCarsCount.
    // Swapping entries in just one array puts figures beside the wrong caption.
    TextSetter* setters[] = {&p->currentRecords.level, &p->currentRecords.passedTime, &p->currentRecords.policeCarsCount,
                             &p->currentRecords.passedDistance, &p->currentRecords.earnedMoney};
    label("recordsTitle", card, vec2(1, 1), vec2(-24, -20), vec2(380, 40), "BEST RUN", 24, kDim);
    for (int i = 0; i < 5; ++i) {
        float y = -70.0f - i * 54;
        Text* key = label(std::string("recordName") + std::to_string(i), card, vec2(1, 1), vec2(-214, y), vec2(190, 44), names[i], 22, kDim);
        key->alignment = TextAnchor::MiddleLeft;
        Text* value = label(std::string("recordValue") + std::to_string(i), card, vec2(1, 1), vec2(-24, y), vec2(190, 44), "-", 24);
        value->alignment = TextAnchor::MiddleRight;
        // Each setter captures its own Ref by value, so it keeps writing to its own row after the
        // loop ends; the dash stays until the first write.
        Ref<Text> ref(value);
        *setters[i] = [ref](const std::string& s) {
            if (auto* t = ref.get()) t->setText(s);
        };
    }
    mainAction("onStartGame", r, "START", call(p, &PoliceStartPage::onStartGame));
}

void traffic(GameObject* root) {
    auto* p = addPage<TrafficModePage>("TrafficModePage", root);
    GameObject* r = frame(*p, "TRAFFIC", "onBackMainManu", call(p, &TrafficModePage::onBackMainManu));
    p->scoreText = label("scoreText", r, vec2(0.5f, 1), vec2(0, -90), vec2(500, 40), "", 26, kAccent);
    struct Option { const char* handler; const char* text; bool day; void (TrafficModePage::*fn)(); vec4 sky; };
    const Option options[] = {{"onStartNightGame", "NIGHT", false, &TrafficModePage::onStartNightGame, vec4(0.1f, 0.12f, 0.3f, 1)},
                              {"onStartSunnyGame", "SUNNY", true, &TrafficModePage::onStartSunnyGame, vec4(0.45f, 0.7f, 0.95f, 1)}};
    for (int i = 0; i < 2; ++i) {
        const Option& o = options[i];
        float x = i == 0 ? -190.0f : 190.0f;
        // The border is made before the button and is 7 larger on each side, so the button covers
        // its middle and only a frame shows.
        Image* border = marker(o.day ? "dayBorderImage" : "nightBorderImage", r, vec2(0.5f), vec2(x, 0), vec2(344, 284), kAccent);
        Button* b = button(o.handler, r, vec2(0.5f), vec2(x, 0), vec2(330, 270), "", call(p, o.fn));
        // Recolours the button's own background image as the sky of the option; this relies on
        // button having put an Image on that object.
        b->gameObject().getComponent<Image>()->color = o.sky;
        // The shade covers the whole button, and the caption is created after it, so the caption
        // is not darkened when the shade is on.
        Image* select = marker(o.day ? "daySelectImage" : "nightSelectImage", &b->gameObject(), vec2(0.5f), vec2(0), vec2(330, 270), vec4(0, 0, 0, 0.45f));
        Text* t = label(o.day ? "dayText" : "nightText", &b->gameObject(), vec2(0.5f), vec2(0), vec2(300, 60), o.text, 38);
        if (o.day) {
            p->dayBorderImage = border;
            p->daySelectImage = select;
            p->dayText = t;
        } else {
            p->nightBorderImage = border;
            p->nightSelectImage = select;
            p->nightText = t;
        }
    }
    mainAction("onStartGame", r, "START", call(p, &TrafficModePage::onStartGame));
}

void arena(GameObject* root) {
    auto* p = addPage<ArenaStartPage>("ArenaStartPage", root);
    GameObject* r = frame(*p, "ARENA", "onBack", call(p, &ArenaStartPage::onBack));
    GameObject* card = panel("arenaCard", r, vec2(0.5f), vec2(0, 20), vec2(640, 300));
    label("arenaText", card, vec2(0.5f), vec2(0, 30), vec2(600, 160),
          "Death match for up to four players and a robot.\nMoney for every kill and for the win.", 26);
    mainAction("onStartPage", r, "FIND MATCH", call(p, &ArenaStartPage::onStartPage));
}

void noInternet(GameObject* root) {
    auto* p = addPage<NoInternetPage>("NoInternetPage", root);
    GameObject* r = &p->gameObject();
    GameObject* card = panel("noInternetCard", r, vec2(0.5f), vec2(0), vec2(560, 260));
    label("noInternetText", card, vec2(0.5f), vec2(0, 40), vec2(520, 100), "No connection.\nThe arena needs the network.", 26);
    button("onBack", card, vec2(0.5f, 0), vec2(0, 20), vec2(200, 60), "OK", call(p, &NoInternetPage::onBack), true);
}

void settings(GameObject* root) {
    auto* p = addPage<SettingsPage>("SettingsPage", root);
    GameObject* r = &p->gameObject();
    // The backdrop has to be created before the title, the back button and the panels, or it would
    // be drawn over them.
    Image* backdrop = ui::createImage("settingsBackdrop", r, vec2(0.5f), vec2(0), vec2(0), vec4(0.03f, 0.035f, 0.05f, 0.8f));
    RectTransform::of(backdrop->gameObject()).stretch(); // any screen shape, edge to edge
    title(r, "SETTINGS");
    backButton("onBackMainGarage", r, call(p, &SettingsPage::onBackMainGarage));

    GameObject* quality = panel("qualityPanel", r, vec2(0.5f), vec2(0, 90), vec2(820, 210));
    label("qualityTitle", quality, vec2(0.5f, 1), vec2(0, -10), vec2(500, 40), "GRAPHICS", 26, kDim);
    auto* group = quality->addComponent<ToggleGroup>();
    const char* names[] = {"LowQuality", "MediumQuality", "HighQuality"};
    const char* texts[] = {"LOW", "MEDIUM", "HIGH"};
    for (int i = 0; i < 3; ++i) {
        float x = (i - 1) * 250.0f;
        // A lit card under each level; the border image dims every level but the chosen one.
        GameObject* card = panel(std::string("qualityCard") + texts[i], quality, vec2(0.5f), vec2(x, -22), vec2(220, 100),
                                 vec4(kAccent.r, kAccent.g, kAccent.b, 0.85f));
        // The shade goes under the toggle so the unchosen levels still read clearly.
        p->borderImages[i] = marker((std::string("borderImage") + texts[i]).c_str(), card, vec2(0.5f), vec2(0), vec2(220, 100),
                                    vec4(0.1f, 0.12f, 0.16f, 0.82f));
        Toggle* t = toggle(names[i], card, vec2(0.5f), vec2(40, 0), texts[i]);
        // Joining one group links the three levels so that choosing one releases the others. Index
        // 0 is low and 2 is high, for both the toggles and their border images.
        t->setGroup(group);
        p->qualityToggles[i] = t;
    }

    GameObject* sound = panel("soundPanel", r, vec2(0.5f), vec2(0, -150), vec2(820, 190));
    label("soundTitle", sound, vec2(0.5f, 1), vec2(0, -10), vec2(500, 40), "SOUND", 26, kDim);
    auto* slider = sound->addComponent<SoundSlider>();
    // The page is already inactive at this point, so both controls are assigned before the panel
    // is first shown.
    slider->muteToggle = toggle("muteToggle", sound, vec2(0, 0.5f), vec2(40, -16), "MUTE");
    Slider* volume = ui::createSlider("volumeSlider", sound, vec2(1, 0.5f), vec2(-40, -16), vec2(460, 44));
    slider->volumeSlider = volume;
    label("volumeLabel", sound, vec2(1, 0.5f), vec2(-510, -16), vec2(120, 40), "VOLUME", 22);
}

void loaderPage(GameObject* root) {
    // The object's name matters: buildChooserPanels finds the loader by the name Loader among the
    // canvas's children.
    auto* p = addPage<Loader>("Loader", root);
    auto* circle = GameObject::create("loaderCircle", &p->gameObject());
    p->loaderCircle = circle;
    SceneVisuals::loader(p->gameObject(), *circle);
}

} // namespace

GarageMenu buildGarageMenu() {
    GarageMenu out;
    Canvas* canvas = ui::createCanvas("GarageMenu");
    out.canvas = &canvas->gameObject();
    GameObject* root = out.canvas;
    // Besides returning its page, this builder writes to out, filling in joystick and
    // changeCarsUI.
    out.mainPage = mainPage(root, out);
    freeMode(root);
    policeDifficulty(root);
    policeStart(root);
    traffic(root);
    arena(root);
    noInternet(root);
    settings(root);
    buildCustomizePages(root);
    // The loader page is made after the other pages, so it is drawn over them when shown.
    loaderPage(root);

    // The list is a snapshot: a page added to the canvas after this loop is not in it. Only direct
    // children count, and those without a page script are passed over.
    std::vector<AbstractUIScript*> pages;
    for (Transform* child : root->transform().children())
        if (auto* page = child->gameObject().getComponent<AbstractUIScript>()) pages.push_back(page);
    root->addComponent<PageEngineScript>()->setPages(pages);
    return out;
}

} // namespace zd::content::garage
