// An engine with physics and the null renderer, the world scenes registered from
// the repository's assets, and a world loaded on demand.
#pragma once

#include "content/worlds/WorldScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

namespace ZantorGames::testing {

class WorldFixture {
public:
    WorldFixture() {
        zd::PhysicsWorld::install(engine);
        engine.addSystem(std::make_unique<zd::NullRenderer>());
        registerWorldScenes(engine.scenes(), ZD_ASSET_DIR);
    }
    void load(std::string_view name) {
        engine.scenes().loadScene(name);
        engine.step();
        ASSERT_NE(engine.scenes().getSceneByName(name), nullptr) << name << " did not load";
    }
    zd::LogCapture log;
    zd::Engine engine;
};

} // namespace ZantorGames::testing
