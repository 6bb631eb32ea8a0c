// A pursuit as the executable runs it, headless: the game's data, cars, worlds and
// Game scene with the pursuit chosen, and helpers to reach its police and its run.
#pragma once

#include "content_game/GameSessionFixture.h"
#include "flow/FlowLinks.h"
#include "platform/core/Engine.h"
#include "data/RecordsScript.h"
#include "pursuit/PolicePursuitManager.h"

#include <vector>

namespace ZantorGames::test {

class PursuitRunFixture : public GameSessionFixture {
protected:
    void SetUp() override {
        GameSessionFixture::SetUp();
        PolicePursuitManager::resetInstance();
        GameManager::Instance().gameType = Enums::GameType::Pursuit;
        GameManager::Instance().pursuitType = type;
    }
    void TearDown() override {
        GameSessionFixture::TearDown();
        PolicePursuitManager::resetInstance();
    }
    static PolicePursuitManager& run() { return PolicePursuitManager::Instance(); }
    static std::vector<zd::GameObject*> police() { return zd::Engine::current().findAllWithTag("Police"); }
    /// Starts the session and waits for the count-down and the sweep to hand over the chase.
    void startChase() {
        startSession();
        ASSERT_TRUE(s.engine.runUntil([] { return GameManager::Instance().pursuitLevelTimer; }, 30))
            << "the chase never started";
        s.engine.step(); // the waiting police set off on the next frame
    }

    Enums::PursuitType type = Enums::PursuitType::Hard;
};

} // namespace ZantorGames::test
