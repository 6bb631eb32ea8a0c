// The game started as the executable starts it, headless, with the traffic scenes;
// helpers to load one, run its count-down and read the run's objects.
#pragma once

#include "content_game/GameSessionFixture.h"
#include "content/traffic/TrafficScene.h"
#include "platform/traffic/TrafficGameplay.h"
#include "platform/traffic/TrafficPlayer.h"
#include "traffic/TrafficRun.h"

#include <gtest/gtest.h>

namespace ZantorGames::test {

class TrafficSceneFixture : public GameSessionFixture {
protected:
    void SetUp() override {
        GameSessionFixture::SetUp();
        registerTrafficScenes(s.engine);
    }

    /// Loads a traffic scene and lets it build.
    void startIn(const char* scene) {
        (void)s.engine.scenes().loadScene(scene);
        ASSERT_TRUE(s.engine.runUntil([] { return zd::TrafficPlayer::current() != nullptr; }, 10)) << "no player car";
    }
    /// Runs the count-down to its end.
    void countDown() { ASSERT_TRUE(s.engine.runUntil([] { return player()->playing; }, 10)) << "the run never started"; }
    std::string activeScene() {
        auto* scene = s.engine.scenes().activeScene();
        return scene ? scene->name() : std::string();
    }
    bool runUntilScene(const std::string& name, double seconds = 10) {
        return s.engine.runUntil([&] { return activeScene() == name; }, seconds);
    }

    static zd::TrafficPlayer* player() { return zd::TrafficPlayer::current(); }
};

} // namespace ZantorGames::test
