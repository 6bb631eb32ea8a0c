// The arena as players reach it: real game processes started from the garage against a
// real server on loopback, and one of them killed without a goodbye.
#include "ArenaGameArgs.h"
#include "ArenaRoomFixture.h"
#include "GameProcess.h"
#include "support/Process.h"

namespace ZantorGames::test {
namespace {

class ArenaEndToEnd : public ArenaRoomFixture {};

TEST_F(ArenaEndToEnd, TwoGamesFromTheGarageMeetInOneRoomAndSeeEachOthersCars) {
    zd::test::TempDir dir;
    const std::string script = dir.write("arena.script", arenaScript(9));
    GameProcess first(gameArgs(dir, "first", server.port(), script), dir.path() + "/first.log");
    // Two random joins at the same instant would each find no room and make one.
    ASSERT_TRUE(server.waitForLine("[1 of 4]", std::chrono::seconds(20))) << first.output();
    GameProcess second(gameArgs(dir, "second", server.port(), script), dir.path() + "/second.log");
    ASSERT_TRUE(first.started() && second.started());
    EXPECT_EQ(first.wait(60), 0) << first.output();
    EXPECT_EQ(second.wait(60), 0) << second.output();
    EXPECT_TRUE(server.waitForLine("[2 of 4]")) << "both players in one room";
    for (const GameProcess* game : {&first, &second}) {
        const std::string out = game->output();
        EXPECT_NE(out.find("waits on its start platform"), std::string::npos) << out;
        EXPECT_NE(out.find("arena: the car of "), std::string::npos) << "the other player's car never came\n" << out;
    }
}

TEST_F(ArenaEndToEnd, AKilledGamesCarGoesFromTheOthersAfterTheTimeOut) {
    auto& a = join("a");
    zd::test::TempDir dir;
    const std::string script = dir.write("arena.script", arenaScript(60));
    GameProcess other(gameArgs(dir, "other", server.port(), script), dir.path() + "/other.log");
    ASSERT_TRUE(other.started());
    std::int32_t seen = 0;
    ASSERT_TRUE(pump([&] {
        for (std::int32_t actor = 1; actor < 10 && !seen; ++actor)
            if (actor != a.net->localActorNumber())
                if (auto* card = a.manager->cardOf(actor * zd::net::kViewsPerActor + 1))
                    if (card->getComponent<RemoteVehicle>()) seen = actor * zd::net::kViewsPerActor + 1;
        return seen != 0;
    }, std::chrono::seconds(30))) << "the other game's car never came\n" << other.output();

    other.kill();
    EXPECT_NE(a.manager->cardOf(seen), nullptr) << "a silent player is not gone at once";
    const auto killed = std::chrono::steady_clock::now();
    ASSERT_TRUE(pump([&] { return a.manager->cardOf(seen) == nullptr; }, std::chrono::seconds(20)))
        << "the killed game's car stayed";
    // The server waits out the silence, then keeps the place for the player time to live.
    EXPECT_GT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(3));
}

} // namespace
} // namespace ZantorGames::test
