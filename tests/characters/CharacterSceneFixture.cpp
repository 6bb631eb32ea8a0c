/*
 * Starts the game's data, flow and character content on a test engine and lets scripts play it
 * with a finger that finds its targets by name. The constructor clears the static flow state, sets
 * the screen size, adds physics and a renderer, then registers the scenes and templates; a test
 * calls startIn before play, since names are looked up in the loaded scene. Flow state lives in
 * statics shared by all fixtures, so it is cleared both on construction and on destruction.
 */
#include "characters/CharacterSceneFixture.h"

#include "content/characters/CharacterTemplates.h"
#include "content/characters/ChooseCharacterScene.h"
#include "data/DataAssets.h"
#include "flow/FlowLinks.h"
#include "flow/FlowScenes.h"
#include "flow/GameManager.h"
#include "flow/PreLoadingScript.h"
#include "flow/WorldManager.h"
#include "garage/characters/CharacterDragArea.h"
#include "garage/characters/TouchRegistry.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptParser.h"
#include "platform/input/ScriptPointer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "services/NativeController.h"

namespace ZantorGames::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Turns a script's target name into a screen point. UI controls win over scene objects of the same
// name, and no result means that the name has no place on screen at this moment.
std::optional<zd::vec2> locate(std::string_view name) {
    if (auto* events = zd::EventSystem::current())
        if (auto centre = events->controlCenter(name)) return *centre;
    // A character: its chest as the main camera shows it.
    auto* camera = zd::Camera::main();
    auto* object = zd::GameObject::find(name);
    if (!camera || !object) return std::nullopt;
    // The object's position is at its feet, so the point is raised 1.1 units to land on the body.
    zd::vec3 p = camera->worldToScreenPoint(object->transform().position() + zd::vec3(0, 1.1f, 0));
    // A point behind the camera still projects to some x and y, so depth has to rule it out.
    if (p.z <= 0) return std::nullopt;
    return zd::vec2(p.x, p.y);
}

void forgetFlow() {
    WorldManager::resetInstance();
    GameManager::resetInstance();
    TouchRegistry::reset();
    CharacterDragArea::dragDistance = zd::vec2(0);
}

} // namespace

CharacterSceneFixture::CharacterSceneFixture(bool window) {
    forgetFlow();
    PreLoadingScript::setAd(false, "");
    NativeController::firstObject = true;
    zd::Input::system().setScreenSize(kWidth, kHeight);
    zd::Screen::setSize(kWidth, kHeight);
    zd::TweenSystem::get();
    zd::PhysicsWorld::install(s.engine);
    if (window) {
        // A failed creation is not an error here: gl stays null and the engine runs without a
        // renderer, which tests that draw must check for.
        if (auto r = zd::GlRenderer::create({.width = kWidth, .height = kHeight, .hidden = true, .vsync = false}))
            gl = s.engine.addSystem(std::move(*r));
    } else {
        s.engine.addSystem(std::make_unique<zd::NullRenderer>());
    }
    // A failure is recorded but does not stop construction, so later errors in the same test may
    // only be its consequence.
    EXPECT_TRUE(startPlayerData(s.engine.resources(), ZD_ASSET_DIR).ok());
    registerFlowScenes(s.engine);
    zd::content::registerCharacterTemplates(s.engine.resources());
    zd::content::registerChooseCharacterScene(s.engine.scenes());
}

CharacterSceneFixture::~CharacterSceneFixture() { forgetFlow(); }

void CharacterSceneFixture::startIn(const char* scene) {
    (void)s.engine.scenes().loadScene(scene);
    // A few frames run so that the scene is up before the first lookup by name.
    s.engine.runFrames(3);
}

std::string CharacterSceneFixture::activeScene() {
    auto* scene = s.engine.scenes().activeScene();
    return scene ? scene->name() : std::string();
}

// An empty result means success; otherwise it is the parse error, the timeout message or the
// runner's own failure. Each call adds a new runner to the engine, so a test may call it several
// times in a row and the scene carries on from where it was.
std::string CharacterSceneFixture::play(const std::string& script, double seconds) {
    auto parsed = zd::parseScript(script);
    if (!parsed.ok()) return parsed.error();
    auto* runner = s.engine.addSystem(std::make_unique<zd::ScriptRunner>(*parsed));
    zd::ScriptPointer::install(*runner, locate);
    runner->setPendingTimeout(6);
    // The limit covers the whole script, waits included, so longer scripts need a larger value.
    if (!s.engine.runUntil([&] { return runner->finished(); }, seconds)) return "script did not finish";
    return runner->failure();
}

} // namespace ZantorGames::test
