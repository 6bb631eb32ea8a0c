// Every car template carries the arena's combat script; sessions outside the arena take
// it off the player's car, so it never touches that car's controls.
#include "GameSessionFixture.h"
#include "arena/ArenaPlayerScript.h"

namespace ZantorGames::test {
namespace {

class ArenaPartsOff : public GameSessionFixture,
                      public ::testing::WithParamInterface<Enums::GameType> {};

TEST_P(ArenaPartsOff, ThePlayersCarDrivesWithoutTheArenaScript) {
    GameManager::Instance().gameType = GetParam();
    startSession();
    ASSERT_NE(car(), nullptr);
    s.engine.step();
    EXPECT_EQ(car()->gameObject().getComponentInChildren<ArenaPlayerScript>(true), nullptr);
    GameManager::openInputs();
}

INSTANTIATE_TEST_SUITE_P(Sessions, ArenaPartsOff,
                         ::testing::Values(Enums::GameType::Local, Enums::GameType::Pursuit),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

} // namespace
} // namespace ZantorGames::test
