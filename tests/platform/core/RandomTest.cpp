/*
 * Checks that the global random source repeats its sequence for a given seed, whether set directly
 * or through the engine configuration, and keeps to its bounds.
 */
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace zd {
namespace {

// Mixes float and integer draws, so the comparison covers both kinds. Integers below 1000 convert
// to float exactly.
std::vector<float> draw(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(Random::value());
        out.push_back(static_cast<float>(Random::range(0, 1000)));
    }
    return out;
}

std::vector<float> drawWithEngineSeed(uint64_t seed) {
    EngineConfig config;
    config.seed = seed;
    config.seeded = true;
    Engine engine(std::move(config));
    return draw(50);
}

TEST(Random, SameSeedRepeatsTheSequence) {
    Random::seed(7);
    auto first = draw(50);
    Random::seed(7);
    EXPECT_EQ(draw(50), first);
    Random::seed(8);
    EXPECT_NE(draw(50), first);
    // The source was last seeded with 8, so a match can only come from the engine's own seeding.
    EXPECT_EQ(drawWithEngineSeed(7), first); // the engine's --seed goes to the same source
}

TEST(Random, StaysInRange) {
    Random::seed(1);
    for (int i = 0; i < 1000; ++i) {
        int n = Random::range(-3, 4);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
        float f = Random::range(2.5f, 3.0f);
        EXPECT_GE(f, 2.5f);
        EXPECT_LE(f, 3.0f);
    }
    EXPECT_EQ(Random::range(5, 5), 5);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(Random::range(5, 2), 5);
    EXPECT_EQ(Random::range(1.5f, 1.5f), 1.5f);
}

} // namespace
} // namespace zd
