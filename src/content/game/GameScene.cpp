/*
 * Builds the driving scene in code and puts it in the engine's list of scenes under a name. The
 * scene's builder makes the managers, cameras and canvas first, then the pursuit objects, and
 * switches the session's holder on last of its set-up steps, once its fields are filled. Objects
 * pass between the steps as plain pointers: the camera step hands back the walking camera, and the
 * canvas step shares the display's parts with the arena pages and the menu. Answers and marker
 * hooks are kept by a component on the session's holder, so they share its lifetime.
 */
#include "content/game/GameScene.h"

#include "arena/ArenaDashboardUI.h"
#include "arena/ArenaStartPositionScript.h"
#include "content/game/ArenaPages.h"
#include "content/game/ContractContent.h"
#include "content/game/GameHud.h"
#include "content/game/GamePanels.h"
#include "content/game/RoadRoute.h"
#include "content/worlds/RoadMap.h"
#include "content/game/PursuitPages.h"
#include "content/worlds/WorldHooks.h"
#include "flow/AdditiveSceneManager.h"
#include "flow/FlowLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registrations.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/DesktopCarInput.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "pursuit/PoliceChaseTactics.h"
#include "session/CharacterCamera.h"
#include "session/GameMenuManager.h"
#include "session/GameScript.h"
#include "session/GameUIController.h"
#include "session/SessionKeys.h"
#include "session/StartPositionScript.h"
#include "sounds/SoundEffects.h"
#include "pages/InputManager.h"
#include "pages/PageEngineScript.h"

namespace ZantorGames {

using zd::GameObject;

namespace {

// Only the walking camera is returned, because the session has a field for it; the main camera is
// marked by its tag instead.
GameObject* cameras() {
    auto* main = GameObject::create("Main Camera");
    main->setTag("MainCamera");
    main->addComponent<zd::Camera>()->fieldOfView = 60;
    main->addComponent<zd::CarCamera>();
    // The on-foot camera draws over the car camera while the player walks.
    auto* onFoot = GameObject::create("CharacterCamera");
    auto* camera = onFoot->addComponent<zd::Camera>();
    camera->fieldOfView = 60;
    // The main camera keeps its default depth, this one takes 1 and the pursuit camera takes 2.
    camera->depth = 1;
    onFoot->addComponent<CharacterCamera>();
    onFoot->setActive(false);
    return onFoot;
}

// The driving display has to be built before the arena pages, which take a reference to it, and
// before the menu, which takes its needle and points.
void canvas() {
    auto* c = zd::ui::createCanvas("GameCanvas");
    GameObject* root = &c->gameObject();
    auto* loader = buildLoaderPage(root);
    GameHudParts hud = buildGameHud(root);
    auto* pause = buildPausePanel(root);
    auto* onFoot = buildOnFootPage(root);
    auto* noConnection = buildNoConnectionPage(root);
    // These pages go on the canvas but are not put in the list given to the page engine.
    buildContractPages(root);
    auto* pages = root->addComponent<PageEngineScript>();
    std::vector<AbstractUIScript*> list{loader, hud.hud, pause, onFoot, noConnection};
    for (auto* page : buildPursuitPages(root)) list.push_back(page);
    ArenaPagesParts arena = buildArenaPages(root, *hud.hud);
    for (auto* page : arena.pages) list.push_back(page);
    // Handed over only once the list is full: five pages from this function, then the three
    // pursuit pages, then the arena's.
    pages->setPages(list);
    root->addComponent<SessionKeys>();
    auto* menu = root->addComponent<GameMenuManager>();
    menu->gameMenuPages = pages;
    for (int i = 0; i < 3; ++i) menu->points[i] = hud.needlePoints[i];
    menu->arrow = hud.needle;
    menu->arenaDashboard = arena.board;
}

} // namespace

void buildGameScene() {
    SoundEffects::create();
    GameObject::create("InputManager")->addComponent<InputManager>();
    GameObject::create("VehicleSceneManager")->addComponent<zd::VehicleSceneManager>();
    GameObject::create("DesktopInput")->addComponent<zd::DesktopCarInput>();
    GameObject* charCamera = cameras();
    canvas();
    auto* pursuit = GameObject::create("PursuitManager");
    // Both pursuit objects are switched off before components go on them and are still off when
    // this function ends.
    pursuit->setActive(false);
    auto* pursuitCamera = GameObject::create("PursuitCamera");
    pursuitCamera->setActive(false);
    fitPursuitObjects(pursuit, pursuitCamera);
    // The session is made with its scene fields in place, as the scene file would give them.
    auto* holder = GameObject::create("GameScript");
    holder->setActive(false);
    auto* game = holder->addComponent<GameScript>();
    // What this scene answers for the flow and the worlds, for as long as it lives.
    auto* links = holder->addComponent<zd::Registrations>();
    links->keep(FlowLinks::sessionExists().answer([] { return GameScript::instance() != nullptr; }));
    // The session is looked up at the time of the call, not captured, so a call after it has gone
    // does nothing.
    links->keep(FlowLinks::levelFailedAction().answer([] {
        if (auto* session = GameScript::instance()) session->levelFailedAction();
    }));
    links->keep(WorldHooks::add("ContractPosition", placeContractPositions));
    // False means no next point was given: with no current map the route is not searched and
    // `next` is left as the caller passed it.
    links->keep(PoliceChaseTactics::roadToward().answer([](zd::vec2 from, zd::vec2 to, zd::vec2& next) {
        const RoadMap* map = RoadMap::current();
        return map && nextAlongRoad(*map, from, to, next);
    }));
    // The component check keeps a marker that is handed in twice from getting a second script;
    // markers without an object are passed over.
    links->keep(WorldHooks::add("StartPosition", [](const std::vector<WorldMarker>& markers) {
        for (auto& m : markers)
            if (m.object && !m.object->getComponent<StartPositionScript>()) m.object->addComponent<StartPositionScript>();
    }));
    links->keep(WorldHooks::add("ArenaStartPosition", [](const std::vector<WorldMarker>& markers) {
        for (auto& m : markers)
            if (m.object && !m.object->getComponent<ArenaStartPositionScript>())
                m.object->addComponent<ArenaStartPositionScript>();
    }));
    game->charCamera = charCamera;
    game->pursuitManager = pursuit;
    game->policePursuitCameraScript = pursuitCamera;
    // Must stay below the three field assignments, or the session could start with them empty.
    holder->setActive(true);
    buildContractArrow();
    GameObject::create("AdditiveSceneManager")->addComponent<AdditiveSceneManager>();
}

// The pursuit's resources are registered at once, while the scene itself is built only when the
// scene manager runs the stored function.
void registerGameScene(zd::Engine& engine) {
    registerPursuitContent(engine.resources());
    engine.scenes().registerScene("Game", [](zd::SceneBuild&) { buildGameScene(); });
}

} // namespace ZantorGames
