/*
 * Checks two small rules by tables: what a contract pays for a given time, and how seconds are
 * written.
 */
#include "contracts/Contract.h"
#include "contracts/ContractItemUIScript.h"

#include <gtest/gtest.h>

namespace ZantorGames::Contracts {
namespace {

TEST(ContractReward, FullUpToTheBestTimeThenScaledByIt) {
    Contract c; // reward 20, best time 100 s, 200 s allowed
    struct Case {
        float elapsed;
        int paid;
    };
    // Past 100 s the reward is 20 * 100 / elapsed with the fraction dropped: 160 s gives 12.5 and
    // pays 12.
    const Case cases[] = {{50, 20}, {100, 20}, {100.5f, 19}, {160, 12}, {200, 10}, {0, 20}};
    for (const auto& k : cases) EXPECT_EQ(c.rewardFor(k.elapsed), k.paid) << k.elapsed << " s";
}

TEST(ContractRow, TimesAreMinutesAndSecondsOfTwoDigits) {
    const std::pair<int, const char*> cases[] = {{100, "01:40"}, {200, "03:20"}, {0, "00:00"}, {59, "00:59"}, {3599, "59:59"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(ContractItemUIScript::formattedTime(seconds), text);
}

} // namespace
} // namespace ZantorGames::Contracts
