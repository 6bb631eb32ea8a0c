// The flow's scenes registered on a fresh engine with the services, so a test
// can walk the game from scene to scene on the simulated clock.
#pragma once

#include "flow/FlowLinks.h"
#include "flow/FlowScenes.h"
#include "flow/GameManager.h"
#include "flow/PreLoadingScript.h"
#include "flow/WorldManager.h"
#include "services/NativeController.h"
#include "services/TestServices.h"

namespace ZantorGames::test {

class FlowFixture : public ::testing::Test {
protected:
    explicit FlowFixture(FlowSettings settings = {}) {
        WorldManager::resetInstance();
        GameManager::resetInstance();
        PreLoadingScript::setAd(false, "");
        NativeController::firstObject = true;
        registerFlowScenes(s.engine, settings);
    }
    ~FlowFixture() override {
        WorldManager::resetInstance();
        GameManager::resetInstance();
    }

    std::string activeScene() {
        auto* scene = s.engine.scenes().activeScene();
        return scene ? scene->name() : std::string();
    }
    /// Loads a scene directly, as the executable does with its start scene.
    void startIn(const char* scene) {
        (void)s.engine.scenes().loadScene(scene);
        s.engine.step();
    }
    bool runUntilScene(const std::string& name, double seconds = 10) {
        return s.engine.runUntil([&] { return activeScene() == name; }, seconds);
    }
    /// Seconds (simulated) until the named scene is active.
    double secondsUntilScene(const std::string& name) {
        double t0 = s.engine.time().unscaledTime;
        EXPECT_TRUE(runUntilScene(name)) << "never reached " << name << ", stuck in " << activeScene();
        return s.engine.time().unscaledTime - t0;
    }

    TestServices s;
};

} // namespace ZantorGames::test
