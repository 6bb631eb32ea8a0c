// What a finished run pays, part by part.
#include "traffic/TrafficPayout.h"

#include <gtest/gtest.h>

namespace ZantorGames {
namespace {

// Fixes the four rates in the test, so the expected sums do not depend on the game's default
// settings.
zd::TrafficSettings multipliers(int distance, int nearMiss, int overspeed, int opposite) {
    zd::TrafficSettings s;
    s.distanceMoneyMultiplier = distance;
    s.nearMissMoneyMultiplier = nearMiss;
    s.highSpeedMoneyMultiplier = overspeed;
    s.oppositeDirectionMoneyMultiplier = opposite;
    return s;
}

TEST(TrafficPayout, EachPartIsFlooredAndTheWrongWayPartGoesToMoneyOnly) {
    const auto s = multipliers(100, 50, 10, 20);
    // The second row pays 3.37 x 20 = 67.4, floored to 67: the total rises from 504 to 571 while
    // currency stays at 504. The third row proves that flooring comes before adding: 1.9, 0.9 and
    // 0.8 become 1, 0 and 0, so the total is 1, where flooring their sum of 3.6 would give 3.
    struct Case {
        TrafficRunValues run;
        int distance, nearMiss, overspeed, opposite, total, currency;
    } cases[] = {
        {{0, 2.5f, 3, 10.4f, 0}, 250, 150, 104, 0, 504, 504},
        {{0, 2.5f, 3, 10.4f, 3.37f}, 250, 150, 104, 67, 571, 504},
        {{0, 0.019f, 0, 0.09f, 0.04f}, 1, 0, 0, 0, 1, 1},
        {{}, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto pay = TrafficPayout::of(c.run, s);
        EXPECT_EQ(pay.distanceMoney, c.distance);
        EXPECT_EQ(pay.nearMissMoney, c.nearMiss);
        EXPECT_EQ(pay.overspeedMoney, c.overspeed);
        EXPECT_EQ(pay.oppositeDirectionMoney, c.opposite);
        EXPECT_EQ(pay.total(), c.total);
        EXPECT_EQ(pay.currency(), c.currency);
    }
}

} // namespace
} // namespace ZantorGames
