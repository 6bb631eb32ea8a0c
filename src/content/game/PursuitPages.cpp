/*
 * Builds the pursuit's three pages in code, fits out its manager and intro camera, and registers
 * the resources it uses. Each page function makes an object, adds the page's script and gives that
 * script the images, labels or sounds it will drive, then returns it as a general page for the
 * page engine's list. The resources are registered apart from the pages, before the scene is
 * built.
 */
#include "content/game/PursuitPages.h"

#include "content/game/CounterPictures.h"
#include "content/game/GameUiKit.h"
#include "content/game/RepairItemTemplate.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResourceStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "pursuit/PursuitCameraAnimationScript.h"
#include "pursuit/PursuitLevelFailedPopUpScript.h"
#include "pursuit/PursuitLevelPassedPopUp.h"
#include "pursuit/PursuitStartTimerScript.h"
#include "pursuit/RealTimePursuitLevelsManager.h"

#include <array>

namespace ZantorGames {

namespace kit = GameUiKit;
using zd::GameObject;
using zd::vec2;
using zd::vec4;

namespace {

// The number's image has no sprite yet; it is only placed here, kept in proportion and handed to
// the script.
AbstractUIScript* countDownPage(GameObject* canvas) {
    GameObject* page = kit::stretched("PursuitStartTimerScript", canvas);
    auto* script = page->addComponent<PursuitStartTimerScript>();
    auto* num = zd::ui::createImage("num", page, vec2(0.5f, 0.55f), vec2(0), vec2(300, 300));
    num->preserveAspect = true;
    script->num = num;
    return script;
}

AbstractUIScript* levelPassedPage(GameObject* canvas) {
    // The page is only as large as its card and has no shade, so the view around it stays clear
    // during play.
    GameObject* page = zd::ui::createObject("PursuitLevelPassedPopUp", canvas, vec2(0.5f, 0.72f), vec2(0), vec2(420, 130));
    auto* script = page->addComponent<PursuitLevelPassedPopUp>();
    auto* card = kit::panel("Card", page, vec2(0.5f), vec2(0), vec2(420, 130));
    kit::label("Title", &card->gameObject(), vec2(0.5f, 1), vec2(0, -14), vec2(400, 36), "LEVEL PASSED", 28,
               zd::TextAnchor::MiddleCenter, kit::kAccent);
    kit::label("Caption", &card->gameObject(), vec2(0.5f, 0), vec2(-40, 18), vec2(160, 50), "LEVEL", 26);
    script->level = kit::label("level", &card->gameObject(), vec2(0.5f, 0), vec2(60, 18), vec2(80, 50), "1", 40);
    // The sound is looked up once, while the page is built, so the engine and its resource store
    // must already exist.
    script->levelUp = zd::Engine::current().resources().load<zd::AudioClip>("Sounds/chimeUp");
    return script;
}

AbstractUIScript* levelFailedPage(GameObject* canvas) {
    GameObject* page = kit::stretched("PursuitLevelFailedPopUpScript", canvas);
    auto* script = page->addComponent<PursuitLevelFailedPopUpScript>();
    // Far larger than the page, so the darkening reaches past its edges; it is made before the
    // card.
    auto* shade = zd::ui::createImage("Shade", page, vec2(0.5f), vec2(0), vec2(4000, 4000), vec4(0, 0, 0, 0.45f));
    (void)shade;
    const kit::ResultCard card = kit::resultCard(page, 470, "WRECKED", 50, 40, vec4(0.95f, 0.25f, 0.2f, 1));
    script->carIcon = card.carIcon;
    struct Row {
        const char* field;
        const char* caption;
        // Names which setter of the records struct the row fills, so one loop can bind them all.
        TextSetter RecordsTexts::*slot;
    };
    const std::array<Row, 5> rows = {{{"level", "LEVEL", &RecordsTexts::level},
                                      {"passedTime", "TIME", &RecordsTexts::passedTime},
                                      {"policeCarsCount", "POLICE CARS", &RecordsTexts::policeCarsCount},
                                      {"passedDistance", "DISTANCE (KM)", &RecordsTexts::passedDistance},
                                      {"earnedMoney", "MONEY EARNED", &RecordsTexts::earnedMoney}}};
    // Rows start above the card's middle and step down by 50: 120, 70, 20, -30 and -80. Another
    // row would land at -130, nearer the garage button at the bottom.
    float y = 120;
    for (const Row& row : rows) {
        zd::Ref<zd::Text> ref = kit::resultRow(card.card, row.field, row.caption, y, 220, "0", 26);
        // The reference is captured by value because the setter outlives the loop. If the text has
        // been destroyed by then, the call does nothing.
        script->currentRecords.*row.slot = [ref](const std::string& text) {
            if (auto* t = ref.get()) t->setText(text);
        };
        y -= 50;
    }
    // The script is captured as a plain pointer; it sits on the page that also holds this button.
    kit::garageButton(card.card, "onBackToGarage", [script] { script->onBackToGarage(); });
    return script;
}

} // namespace

// The braces build the pages from left to right, and the caller adds them to its list in the same
// order.
std::vector<AbstractUIScript*> buildPursuitPages(GameObject* canvas) {
    return {countDownPage(canvas), levelPassedPage(canvas), levelFailedPage(canvas)};
}

// The caller passes both objects switched off, and nothing here switches them on. The animation
// script needs the camera made here, so the camera is added first.
void fitPursuitObjects(GameObject* pursuitManager, GameObject* pursuitCamera) {
    pursuitManager->addComponent<RealTimePursuitLevelsManager>();
    // Drawn over the car camera while it is there.
    auto* camera = pursuitCamera->addComponent<zd::Camera>();
    camera->fieldOfView = 55;
    // Also above the walking camera, whose depth is 1.
    camera->depth = 2;
    pursuitCamera->addComponent<PursuitCameraAnimationScript>()->cam = camera;
}

// Called when the scene is registered, so these entries are in the store before a page or the
// pursuit can ask for them.
void registerPursuitContent(zd::ResourceStore& resources) {
    registerCounterPictures(resources);
    registerRepairItemTemplate(resources);
}

} // namespace ZantorGames
