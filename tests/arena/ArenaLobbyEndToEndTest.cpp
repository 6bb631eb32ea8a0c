// The game as players reach it through a lobby: Redis, two room servers and a lobby on
// loopback, and two game processes whose --server names the lobby.
#include "Cluster.h"
#include "GameProcess.h"
#include "support/Process.h"

#include <gtest/gtest.h>

namespace ZantorGames::test {
namespace {

TEST(ArenaThroughLobby, TwoGamesSentOnByTheLobbyMeetInOneRoomAndSeeEachOthersCars) {
    zd::net::test::Cluster cluster({"eu", "eu"});
    ASSERT_EQ(cluster.problem(), "");
    zd::test::TempDir dir;
    const std::string script =
        dir.write("arena.script", "wait 1\ntap onDeathMatchPage\nwait 0.5\ntap onStartPage\nwait 9\nquit\n");
    auto args = [&](const std::string& name) {
        return std::vector<std::string>{"--headless", "--realtime", "--scene", "Garage", "--ads", "off",
                                        "--data-dir", dir.path() + "/" + name, "--server",
                                        "127.0.0.1:" + std::to_string(cluster.lobbyPort()), "--region", "eu",
                                        "--script", script};
    };
    GameProcess first(args("first"), dir.path() + "/first.log");
    // The second comes once the first has its room, so it finds that room rather than making one.
    bool firstInRoom = false;
    for (int i = 0; i < 400 && !firstInRoom; ++i) {
        firstInRoom = first.output().find("arena: room joined") != std::string::npos;
        if (!firstInRoom) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(firstInRoom) << first.output();
    GameProcess second(args("second"), dir.path() + "/second.log");
    ASSERT_TRUE(first.started() && second.started());
    EXPECT_EQ(first.wait(60), 0) << first.output();
    EXPECT_EQ(second.wait(60), 0) << second.output();
    for (const GameProcess* game : {&first, &second}) {
        const std::string out = game->output();
        EXPECT_NE(out.find("the lobby sends this client to"), std::string::npos) << out;
        EXPECT_NE(out.find("waits on its start platform"), std::string::npos) << out;
        EXPECT_NE(out.find("arena: the car of "), std::string::npos) << "the other player's car never came\n" << out;
    }
}

} // namespace
} // namespace ZantorGames::test
