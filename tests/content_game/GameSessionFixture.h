// The game started as the executable starts it (data, car templates, flow, worlds,
// the Game scene), headless, with a free-roam world chosen in the profile; helpers
// to press the display's controls by object name.
#pragma once

#include "content/cars/CarTemplates.h"
#include "content/game/GameScene.h"
#include "content/worlds/WorldScenes.h"
#include "data/DataAssets.h"
#include "data/PlayerModel.h"
#include "flow/FlowStartup.h"
#include "flow/GameManager.h"
#include "flow/WorldManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/MobileButton.h"
#include "services/TestServices.h"
#include "session/GameScript.h"
#include "session/GameUIController.h"
#include "pages/InputManager.h"
#include "wiring/GameWiring.h"

#include <gtest/gtest.h>

namespace ZantorGames::test {

// Every test gets its own engine and services, but the managers are singletons and InputManager is
// static, so SetUp and TearDown both reset them.
class GameSessionFixture : public ::testing::Test {
protected:
    // Declared ahead of s, so it is constructed before the engine services and destroyed after
    // them.
    GameWiring wiring;
    void SetUp() override {
        WorldManager::resetInstance();
        GameManager::resetInstance();
        InputManager::clear();
        zd::Input::system().setScreenSize(1280, 720);
        zd::PhysicsWorld::install(s.engine);
        s.engine.addSystem(std::make_unique<zd::NullRenderer>());
        ASSERT_TRUE(startPlayerData(s.engine.resources(), ZD_ASSET_DIR));
        ASSERT_TRUE(zd::content::registerCarTemplates(s.engine.resources(), ZD_ASSET_DIR));
        startFlow(s.engine, {});
        registerWorldScenes(s.engine.scenes(), ZD_ASSET_DIR);
        registerGameScene(s.engine);
        // Has to follow startPlayerData and come before startSession, since the session takes its
        // world from the profile.
        PlayerModel::instance().setSavedPositionSceneName(world);
    }
    void TearDown() override {
        // The time scale is static and a test may end paused or in slow motion; left alone, it
        // would slow the next test.
        zd::Time::setTimeScale(1);
        WorldManager::resetInstance();
        GameManager::resetInstance();
        InputManager::clear();
    }

    /// Loads the Game scene and waits for the display, as `--scene Game` does.
    void startSession() {
        (void)s.engine.scenes().loadScene("Game");
        // A failed ASSERT here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(s.engine.runUntil([] { return hudShown(); }, 60)) << "the display never came up";
    }
    static bool hudShown() {
        auto* hud = GameUIController::instance();
        return hud && hud->isVisible();
    }
    static zd::CarController* car() { return GameManager::Instance().vcx_CarController.get(); }

    // Invokes the click handler directly, with no pointer events, then runs one frame so the
    // effects can be checked straight away.
    void tap(const char* name) {
        auto* object = zd::GameObject::find(name);
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->getComponent<zd::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->onClick.invoke();
        s.engine.step();
    }
    // Null when the object or its component is missing, so callers check before pressing.
    zd::MobileButton* pedal(const char* name) {
        auto* object = zd::GameObject::find(name);
        return object ? object->getComponent<zd::MobileButton>() : nullptr;
    }
    // Counts real frames at 60 a second, whatever the time scale: 4.5 gives 270 frames.
    void runSeconds(float seconds) { s.engine.runFrames(int(seconds * 60)); }

    Enums::GameWorlds world = Enums::GameWorlds::Desert;
    TestServices s;
};

} // namespace ZantorGames::test
