// Finding the nearest of several lobbies (here room servers, which answer the same way).
#include "ServerProcess.h"

#include "platform/net/LobbyProbe.h"

#include <gtest/gtest.h>

namespace zd::net::test {
namespace {

TEST(LobbyProbe, ReachesEveryServerWithItsRegionAndSkipsOneThatIsNotThere) {
    ServerProcess eu({"--region", "eu"});
    ServerProcess us({"--region", "us"});
    ASSERT_TRUE(eu.port() && us.port());
    // A port nobody listens on: its probe runs to the time-out.
    ServerProcess gone({"--region", "gone"});
    const std::uint16_t deadPort = gone.port();
    gone.stop();

    auto results = probeServers({{"127.0.0.1", deadPort}, {"127.0.0.1", eu.port()}, {"127.0.0.1", us.port()}}, 800);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_FALSE(results[0].reached);
    EXPECT_TRUE(results[1].reached);
    EXPECT_EQ(results[1].region, "eu");
    EXPECT_TRUE(results[2].reached);
    EXPECT_EQ(results[2].region, "us");
    const auto best = nearest(results);
    EXPECT_NE(best, 0u) << "an unreachable server is never the nearest";
    EXPECT_LE(results[best].handshakeMs, std::max(results[1].handshakeMs, results[2].handshakeMs));
}

TEST(LobbyProbe, NearestFallsBackToTheFirstWhenNoneAnswers) {
    std::vector<ProbeResult> none(3);
    EXPECT_EQ(nearest(none), 0u);
    std::vector<ProbeResult> some(3);
    some[1] = {{"a", 1}, true, 40, "eu"};
    some[2] = {{"b", 2}, true, 15, "us"};
    EXPECT_EQ(nearest(some), 2u);
}

} // namespace
} // namespace zd::net::test
