// The Garage scene built on a headless engine (physics, no picture) over a
// memory store, with the game's data, cars and characters, for tests that reach into its components.
#pragma once

#include "content/characters/CharacterTemplates.h"
#include "content/cars/CarTemplates.h"
#include "content/garage/GarageScene.h"
#include "data/DataAssets.h"
#include "data/GameData.h"
#include "flow/FlowLinks.h"
#include "flow/GameManager.h"
#include "flow/WorldManager.h"
#include "garage/showroom/CameraController.h"
#include "garage/showroom/GarageController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "services/TestServices.h"
#include "pages/InputManager.h"
#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"

#include "wiring/GameWiring.h"

#include <gtest/gtest.h>

namespace ZantorGames::test {

// Prepares everything the Garage scene needs but does not load it, so a test can first set money,
// the selected car or stored paint and then call open().
class GarageFixture : public ::testing::Test {
protected:
    // Declared before the services, so the wiring is built before the engine and destroyed after
    // it.
    GameWiring wiring;
    // The singletons are cleared first, because a previous test in the same process may have left
    // its own state in them. Failed registrations are reported with EXPECT, since a constructor
    // cannot use the returning ASSERT form.
    GarageFixture() {
        GameManager::resetInstance();
        WorldManager::resetInstance();
        InputManager::clear();
        GameData::resetInstance();
        auto& engine = s.engine;
        zd::PhysicsWorld::install(engine);
        engine.addSystem(std::make_unique<zd::NullRenderer>());
        EXPECT_TRUE(registerDataAssets(engine.resources(), ZD_ASSET_DIR).ok());
        EXPECT_TRUE(zd::content::registerCarTemplates(engine.resources(), ZD_ASSET_DIR).ok());
        zd::content::registerCharacterTemplates(engine.resources());
        zd::content::registerGarageScene(engine.scenes());
    }
    // This body runs before the members are destroyed, so the singletons are reset while the
    // engine still exists.
    ~GarageFixture() override {
        GameManager::resetInstance();
        WorldManager::resetInstance();
        InputManager::clear();
        GameData::resetInstance();
    }
    // The extra five frames give the new scene's components time to start and a car time to be
    // shown.
    void open() {
        (void)s.engine.scenes().loadScene("Garage");
        s.engine.runFrames(5);
    }
    // Gives null when the menu or its page engine is absent, which is the case before open().
    template <typename T> T* page() {
        auto* menu = zd::GameObject::find("GarageMenu");
        auto* engine = menu ? menu->getComponent<PageEngineScript>() : nullptr;
        return engine ? engine->getPage<T>() : nullptr;
    }
    // This and the two accessors below dereference the instance unchecked, so use them only once
    // the scene is open.
    GarageController& garage() { return *GarageController::instance(); }
    CameraController& camera() { return *CameraController::instance(); }
    SoundEffects& sounds() { return *SoundEffects::instance(); }

    TestServices s;
};

} // namespace ZantorGames::test
