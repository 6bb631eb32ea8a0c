/*
 * Builds four overlays on the menu canvas, each a hidden full-screen shade holding a card, and
 * hands their roots to the registry. The script of each chooser sits on the shade, the parent of
 * the card, and the widgets it needs are assigned while the overlay is closed. Presses come back
 * in two ways: through named touch items whose click callback does nothing, and through buttons
 * that call a script method by way of a Ref checked at click time. The quick-start row is built
 * last, because its openers capture overlays the registry must already hold.
 */
#include "content/garage/ChooserPanels.h"

#include "content/garage/MenuKit.h"
#include "data/Enums.h"
#include "flow/GameManager.h"
#include "flow/MainMenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "pages/ClickableItem.h"
#include "ui/mainmenu/ChoosePolicePursuitMode.h"
#include "ui/mainmenu/ChoosePolicePursuitTypeScript.h"
#include "ui/mainmenu/ChooseSceneScript.h"
#include "ui/mainmenu/ChooseTrafficMenu.h"

#include <array>

namespace zd::content::garage {

using ZantorGames::ClickableItem;
namespace Enums = ZantorGames::Enums;
using ZantorGames::nameOf;
using ZantorGames::MainMenuManager;

namespace {

/// A dimmed full-screen overlay with a card in the middle; closed until opened.
GameObject* overlay(const std::string& name, GameObject* canvas, vec2 cardSize, const std::string& heading) {
    // The shade is the root that is shown and hidden, while the card is returned for filling.
    // Callers reach the root again with card->transform().parent(), so the card must stay a direct
    // child of the shade.
    auto* shade = ui::createImage(name, canvas, vec2(0.5f), vec2(0), vec2(0), vec4(0, 0, 0, 0.55f));
    RectTransform::of(shade->gameObject()).stretch();
    GameObject* card = panel("Card", &shade->gameObject(), vec2(0.5f), vec2(0), cardSize, vec4(0.06f, 0.07f, 0.1f, 0.95f));
    label("Title", card, vec2(0.5f, 1), vec2(0, -16), vec2(cardSize.x - 40, 40), heading, 28, kAccent);
    shade->gameObject().setActive(false);
    return card;
}

/// A touch item read through the input manager by its name; a button, so a press selects it.
void touchItem(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size, const std::string& text,
               bool accent = false) {
    button(name, parent, anchor, position, size, text, [] {}, accent)->gameObject().addComponent<ClickableItem>();
}

GameObject* sceneChooser(GameObject* canvas) {
    GameObject* card = overlay("ChooseSceneCanvas", canvas, vec2(760, 470), "CHOOSE A WORLD");
    auto* chooser = card->transform().parent()->gameObject().addComponent<ZantorGames::ChooseSceneScript>();
    auto& resources = Engine::current().resources();
    // Walks the enum by number, so its values must run without gaps from 0 to Mountains, and a
    // world added after Mountains is not listed until this bound moves. The one name serves as the
    // first and last fields of the entry and as the end of the picture path.
    for (int w = 0; w <= int(Enums::GameWorlds::Mountains); ++w) {
        const std::string name(nameOf(static_cast<Enums::GameWorlds>(w)));
        chooser->initScenes.push_back({name, resources.load<Sprite>("UI/Worlds/" + name), "Free roam with delivery contracts", name});
    }
    auto* picture = ui::createImage("sceneImage", card, vec2(0.5f), vec2(0, 30), vec2(420, 236));
    picture->preserveAspect = true;
    chooser->sceneImage = picture;
    chooser->sceneName = label("sceneName", card, vec2(0.5f, 0), vec2(0, 130), vec2(400, 40), "", 28);
    chooser->infoAboutScene = label("infoAboutScene", card, vec2(0.5f, 0), vec2(0, 96), vec2(600, 30), "", 18, kDim);
    // These names are the keys by which presses are read, so renaming an item here cuts it off
    // from its reader.
    touchItem("LeftScene", card, vec2(0, 0.5f), vec2(24, 30), vec2(90, 120), "<");
    touchItem("RightScene", card, vec2(1, 0.5f), vec2(-24, 30), vec2(90, 120), ">");
    touchItem("BackScene", card, vec2(0, 0), vec2(24, 20), vec2(160, 56), "BACK");
    touchItem("StartGame", card, vec2(0.5f, 0), vec2(0, 20), vec2(240, 64), "START", true);
    return &chooser->gameObject();
}

GameObject* pursuitTypeChooser(GameObject* canvas) {
    GameObject* card = overlay("ChoosePolicePursuitTypeCanvas", canvas, vec2(620, 400), "POLICE CHASE");
    card->transform().parent()->gameObject().addComponent<ZantorGames::ChoosePolicePursuitTypeScript>();
    const std::array<std::pair<const char*, const char*>, 3> modes = {{{"EasyMode", "EASY"}, {"NormalMode", "NORMAL"}, {"HardMode", "HARD"}}};
    // The rows are centred at 90, 10 and -70; with a height of 64 and a step of 80 that leaves 16
    // between them.
    float y = 90;
    for (auto& [touch, text] : modes) {
        // touch is a character pointer, so it is turned into a std::string to compare the text and
        // not the address.
        touchItem(touch, card, vec2(0.5f), vec2(0, y), vec2(320, 64), text, std::string(touch) == "HardMode");
        y -= 80;
    }
    touchItem("BackScene", card, vec2(0, 0), vec2(24, 20), vec2(160, 56), "BACK");
    return &card->transform().parent()->gameObject();
}

GameObject* pursuitStart(GameObject* canvas) {
    GameObject* card = overlay("ChoosePolicePursuitCanvas", canvas, vec2(760, 470), "READY TO RUN");
    auto* start = card->transform().parent()->gameObject().addComponent<ZantorGames::ChoosePolicePursuitMode>();
    auto& resources = Engine::current().resources();
    for (int c = 0; c <= int(Enums::Cars::X5); ++c) {
        const std::string name(nameOf(static_cast<Enums::Cars>(c)));
        // A car without an icon is skipped, so a position in start->cars need not equal the car's
        // enum value. The name written into the sprite is what still ties a picture to its car.
        if (auto sprite = resources.load<Sprite>("Vehicles/Icons/" + name)) {
            sprite->name = name;
            start->cars.push_back(sprite);
        }
    }
    auto* logo = ui::createImage("carLogo", card, vec2(0, 0.5f), vec2(30, 40), vec2(300, 150));
    logo->preserveAspect = true;
    start->carLogo = logo;
    start->CarName = label("CarName", card, vec2(0, 0.5f), vec2(30, -60), vec2(300, 40), "", 28);
    struct Row {
        const char* field;
        const char* caption;
        ZantorGames::TextSetter ZantorGames::RecordsTexts::*slot;
    };
    // Each row pairs a caption with a pointer to the RecordsTexts member it feeds, so one loop can
    // build the labels and bind the setters. The five rows run from 120 down to -56 in steps of
    // 44.
    const std::array<Row, 5> rows = {{{"level", "BEST LEVEL", &ZantorGames::RecordsTexts::level},
                                      {"passedTime", "BEST TIME", &ZantorGames::RecordsTexts::passedTime},
                                      {"policeCarsCount", "POLICE CARS", &ZantorGames::RecordsTexts::policeCarsCount},
                                      {"passedDistance", "DISTANCE (KM)", &ZantorGames::RecordsTexts::passedDistance},
                                      {"earnedMoney", "MONEY", &ZantorGames::RecordsTexts::earnedMoney}}};
    float y = 120;
    for (const Row& row : rows) {
        label(std::string(row.field) + "Caption", card, vec2(1, 0.5f), vec2(-220, y), vec2(200, 36), row.caption, 18, kDim);
        Text* value = label(row.field, card, vec2(1, 0.5f), vec2(-40, y), vec2(140, 36), "", 22);
        Ref<Text> ref = value;
        // The member access binds before .*, so this picks row.slot inside currentRecords. The
        // setter holds a Ref and not the raw label, and does nothing when the Ref gives null.
        start->currentRecords.*row.slot = [ref](const std::string& text) {
            if (auto* t = ref.get()) t->setText(text);
        };
        y -= 44;
    }
    touchItem("BackScene", card, vec2(0, 0), vec2(24, 20), vec2(160, 56), "BACK");
    Ref<ZantorGames::ChoosePolicePursuitMode> ref(start);
    button("onStartGame", card, vec2(0.5f, 0), vec2(0, 20), vec2(240, 64), "START", [ref] {
        if (auto* s = ref.get()) s->onStartGame();
    }, true);
    start->gameObject().setActive(false);
    return &start->gameObject();
}

GameObject* trafficChooser(GameObject* canvas) {
    GameObject* card = overlay("ChooseTrafficMenu", canvas, vec2(760, 470), "TRAFFIC RUN");
    GameObject* root = &card->transform().parent()->gameObject();
    auto* traffic = root->addComponent<ZantorGames::ChooseTrafficMenu>();
    auto& resources = Engine::current().resources();
    for (auto mode : {Enums::TrafficMode::Night, Enums::TrafficMode::Sunny}) {
        const std::string path = "UI/Worlds/" + std::string(nameOf(mode)) + "Traffic";
        // A mode without a picture still gets an entry, with a null sprite, so the list keeps both
        // modes in the order Night, Sunny.
        traffic->trafficModes.push_back({mode, resources.hasAsset(path) ? resources.load<Sprite>(path) : nullptr});
    }
    auto* picture = ui::createImage("sceneImage", card, vec2(0.5f), vec2(0, 30), vec2(420, 236), vec4(0.2f, 0.25f, 0.35f, 1));
    picture->preserveAspect = true;
    traffic->sceneImage = picture;
    traffic->sceneName = label("sceneName", card, vec2(0.5f, 0), vec2(0, 130), vec2(400, 40), "", 28);
    traffic->highScore = label("highScore", card, vec2(0.5f, 0), vec2(0, 96), vec2(400, 30), "", 18, kDim);
    Ref<ZantorGames::ChooseTrafficMenu> ref(traffic);
    button("onChangeScenePrev", card, vec2(0, 0.5f), vec2(24, 30), vec2(90, 120), "<", [ref] {
        if (auto* t = ref.get()) t->onChangeScene(-1);
    });
    button("onChangeSceneNext", card, vec2(1, 0.5f), vec2(-24, 30), vec2(90, 120), ">", [ref] {
        if (auto* t = ref.get()) t->onChangeScene(1);
    });
    traffic->backButtons.push_back(button("onBack", card, vec2(0, 0), vec2(24, 20), vec2(160, 56), "BACK", [ref] {
        if (auto* t = ref.get()) t->onBack();
    }));
    button("onChooseTrafficScene", card, vec2(0.5f, 0), vec2(0, 20), vec2(240, 64), "START", [ref] {
        if (auto* t = ref.get()) t->onChooseTrafficScene();
    }, true);
    return root;
}

/// Opens a chooser over the garage; the garage camera ignores taps meanwhile.
std::function<void()> opener(Ref<GameObject> panel) {
    return [panel] {
        ZantorGames::GameManager::Instance().blockRaycast = true;
        if (auto* p = panel.get()) p->setActive(true);
    };
}

} // namespace

void buildChooserPanels(GameObject* canvas, GameObject* mainPage, MainMenuManager& registry) {
    registry.chooseSceneCanvas = sceneChooser(canvas);
    registry.choosePolicePursuitTypeCanvas = pursuitTypeChooser(canvas);
    registry.choosePolicePursuitCanvas = pursuitStart(canvas);
    GameObject* traffic = trafficChooser(canvas);
    // The same overlay is registered twice: as the object to show and as the script on it.
    registry.chooseTrafficMenu = traffic;
    registry.chooseTraffic = traffic->getComponent<ZantorGames::ChooseTrafficMenu>();
    // A loader that is already set is kept. Otherwise only direct children of the canvas are
    // searched, so the loader page has to be on the canvas before this call for the lookup to find
    // it.
    if (!registry.loader)
        for (Transform* child : canvas->transform().children())
            if (child->gameObject().name() == "Loader") registry.loader = &child->gameObject();

    GameObject* quick = panel("QuickStart", mainPage, vec2(1, 0), vec2(-16, 16), vec2(230, 104));
    label("quickTitle", quick, vec2(0.5f, 1), vec2(0, -4), vec2(210, 28), "QUICK START", 18, kDim);
    const std::array<std::pair<const char*, const char*>, 3> openers = {
        {{"openChooseScene", "MAP"}, {"openChoosePursuit", "COPS"}, {"openChooseTraffic", "ROAD"}}};
    // The order matches openers by index. The COPS button opens the difficulty overlay; the start
    // panel has no button in this row.
    const std::array<Ref<GameObject>, 3> panels = {registry.chooseSceneCanvas, registry.choosePolicePursuitTypeCanvas,
                                                   registry.chooseTrafficMenu};
    // Left edges fall at 10, 82 and 154; the last button ends at 220, leaving 10 free in the 230
    // wide panel.
    for (int i = 0; i < 3; ++i)
        button(openers[size_t(i)].first, quick, vec2(0, 0), vec2(10 + 72.0f * float(i), 10), vec2(66, 52),
               openers[size_t(i)].second, opener(panels[size_t(i)]));
}

} // namespace zd::content::garage
