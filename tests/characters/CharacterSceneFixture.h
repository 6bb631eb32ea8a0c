// The game as the executable starts it (data, flow, character content) on the
// simulated clock, plus a script runner whose finger finds UI controls by name
// and the characters by projecting them through the main camera.
#pragma once

#include "services/TestServices.h"
#include "wiring/GameWiring.h"

#include "platform/core/GameObject.h"
#include "platform/input/ScriptRunner.h"

#include <string>

namespace zd {
class GlRenderer;
}

namespace ZantorGames::test {

class CharacterSceneFixture : public ::testing::Test {
protected:
    /// With `window`, a hidden OpenGL window draws the frames (null when there is no display).
    explicit CharacterSceneFixture(bool window = false);
    ~CharacterSceneFixture() override;

    void startIn(const char* scene);
    /// Runs the script to its end; returns its failure, empty when it passed.
    std::string play(const std::string& script, double seconds = 20);
    std::string activeScene();
    std::string storedCharacter() { return s._store.getString("character", "<none>"); }

    GameWiring wiring;
    TestServices s;
    zd::GlRenderer* gl = nullptr;
};

} // namespace ZantorGames::test
