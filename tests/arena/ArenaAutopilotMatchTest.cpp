// A match with no one at the wheel: two real games on the autopilot against a real server,
// the room's robots on the first game (the master), and this process looking on as a
// third player whose car stays on its platform, where nobody hunts it.
#include "ArenaGameArgs.h"
#include "ArenaRoomFixture.h"
#include "GameProcess.h"

#include "arena/ArenaCards.h"
#include "arena/ArenaRobots.h"

#include <map>

namespace ZantorGames::test {
namespace {

class ArenaAutopilotMatch : public ArenaRoomFixture {};

TEST_F(ArenaAutopilotMatch, GamesOnAutopilotAndTheRobotsHuntAndRamEachOther) {
    zd::test::TempDir dir;
    const std::string script = dir.write("arena.script", arenaScript(40));
    GameProcess first(autopilotArgs(dir, "first", server.port(), script), dir.path() + "/first.log");
    ASSERT_TRUE(server.waitForLine("[1 of 4]", std::chrono::seconds(20))) << first.output();
    GameProcess second(autopilotArgs(dir, "second", server.port(), script), dir.path() + "/second.log");
    ASSERT_TRUE(server.waitForLine("[2 of 4]", std::chrono::seconds(20))) << second.output();
    auto& watcher = join("watcher");
    ASSERT_TRUE(watcher.net->currentRoom());

    // How far every other car gets from where this client first saw it.
    std::map<std::int32_t, zd::vec3> firstSeen;
    std::map<std::int32_t, float> travelled;
    std::map<std::int32_t, bool> isRobot;
    auto look = [&] {
        for (const auto& [id, ref] : watcher.manager->cards()) {
            auto* card = ref.get();
            auto* remote = card ? card->getComponent<RemoteVehicle>() : nullptr;
            auto* car = remote ? remote->synchronisableObject.get() : nullptr;
            if (!car || remote->updatesRead() == 0) continue;
            const zd::vec3 at = car->transform().position();
            auto [it, fresh] = firstSeen.try_emplace(id, at);
            travelled[id] = std::max(travelled[id], glm::length(at - it->second));
            isRobot[id] = remote->isBot;
        }
    };
    pump([&] {
        look();
        return false;
    }, std::chrono::seconds(25));

    // Three humans: the arena's own robot and one seat robot; the others stepped aside.
    std::set<int> robots;
    for (const auto& r : ArenaRobots::list(*watcher.net->currentRoom())) robots.insert(r.slot);
    EXPECT_EQ(robots, (std::set<int>{0, 1}));
    int movingRobots = 0, movingPlayers = 0, robotCars = 0, playerCars = 0;
    for (const auto& [id, far] : travelled) {
        // Seat robots that stepped aside for this client are gone again.
        if (!watcher.manager->cardOf(id)) continue;
        (isRobot[id] ? robotCars : playerCars) += 1;
        if (far > 15) (isRobot[id] ? movingRobots : movingPlayers) += 1;
    }
    EXPECT_EQ(robotCars, 2);
    EXPECT_EQ(playerCars, 2);
    EXPECT_EQ(movingRobots, 2) << "a robot stood still";
    EXPECT_EQ(movingPlayers, 2) << "an autopilot car stood still";

    EXPECT_NE(first.output().find("seat robot 1 joins the match"), std::string::npos) << "the master seats the robots";
    EXPECT_EQ(second.output().find("seat robot"), std::string::npos) << "only the master seats robots";

    // The fight's outcome as the room keeps it: every car marked destroyed was somebody's kill.
    // (The end of the match and its pages come on top of this.)
    const auto* room = watcher.net->currentRoom();
    int kills = 0, deaths = 0;
    for (const auto& [actor, p] : room->players) {
        kills += ArenaProperties::intOr(p.properties, ArenaKeys::kills, 0);
        deaths += ArenaProperties::boolOr(p.properties, ArenaKeys::destroyed, false) ? 1 : 0;
    }
    for (const auto& r : ArenaRobots::list(*room)) {
        kills += r.kills;
        deaths += r.destroyed ? 1 : 0;
    }
    EXPECT_EQ(kills, deaths);

    EXPECT_EQ(first.wait(90), 0) << first.output();
    EXPECT_EQ(second.wait(90), 0) << second.output();
    int rams = 0;
    for (const GameProcess* game : {&first, &second}) {
        const std::string out = game->output();
        EXPECT_NE(out.find("the autopilot drives my car"), std::string::npos) << out;
        for (auto at = out.find("rammed its target"); at != std::string::npos; at = out.find("rammed its target", at + 1)) ++rams;
    }
    EXPECT_GT(rams, 0) << "nobody rammed anybody in 40 s";
}

} // namespace
} // namespace ZantorGames::test
