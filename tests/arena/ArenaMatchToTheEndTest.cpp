// A whole match on loopback: three real games on the autopilot and the room's robots fight
// until every game has its result page, then each goes back to the garage. Each game is
// paid once, and what it was paid is what its store holds.
#include "ArenaGameArgs.h"
#include "ArenaRoomFixture.h"
#include "GameProcess.h"

#include "platform/store/SqlitePreferenceStore.h"

#include <regex>

namespace ZantorGames::test {
namespace {

class ArenaMatchToTheEnd : public ArenaRoomFixture {};

std::string fightScript() {
    return "wait 1\ntap onDeathMatchPage\nwait 0.5\ntap onStartPage\n"
           "await backToGarage 400\ntap backToGarage\nexpect-scene Garage\nwait 1\nquit\n";
}

std::vector<int> paidAmounts(const std::string& log) {
    std::vector<int> out;
    static const std::regex paid("arena: the match paid (\\d+)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), paid); it != std::sregex_iterator(); ++it)
        out.push_back(std::stoi((*it)[1]));
    return out;
}

/// The money a game's store holds; a profile that never earned has no entry and its 5000 to start with.
int storedMoney(const std::string& dataDir) {
    auto store = zd::SqlitePreferenceStore::open(dataDir);
    if (!store) return -1;
    return (*store)->getInt("money", 5000);
}

TEST_F(ArenaMatchToTheEnd, EveryGameGetsItsResultAndIsPaidOnce) {
    zd::test::TempDir dir;
    const std::string script = dir.write("fight.script", fightScript());
    std::vector<std::unique_ptr<GameProcess>> games;
    const std::vector<std::string> names = {"first", "second", "third"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Rams hit harder so that a match ends in about a minute instead of several.
        const auto args = autopilotArgs(dir, names[i], server.port(), script, {"--arena-damage-scale", "10"});
        games.push_back(std::make_unique<GameProcess>(args, dir.path() + "/" + names[i] + ".log"));
        ASSERT_TRUE(server.waitForLine("[" + std::to_string(i + 1) + " of 4]", std::chrono::seconds(20)))
            << games.back()->output();
    }
    ASSERT_EQ(games.size(), 3u);
    int winners = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        GameProcess& game = *games[i];
        EXPECT_EQ(game.wait(480), 0) << "the match never ended for " << names[i] << "\n" << game.output();
        const std::string out = game.output();
        const bool won = out.find("arena: the match is over, won") != std::string::npos;
        winners += won;
        const auto paid = paidAmounts(out);
        ASSERT_EQ(paid.size(), 1u) << names[i] << " was paid " << paid.size() << " times\n" << out;
        // A win pays 2000 on top of 1000 a kill; a loss the kills alone.
        EXPECT_EQ(paid[0] % 1000, 0);
        if (won) EXPECT_GE(paid[0], 2000);
        EXPECT_EQ(storedMoney(dir.path() + "/" + names[i]), 5000 + paid[0]) << names[i];
    }
    EXPECT_LE(winners, 1) << "one survivor at most";
}

} // namespace
} // namespace ZantorGames::test
