/*
 * Checks how many police cars make up a set at each of three difficulties, with the second
 * argument false for the first set and true for later ones.
 */
#include "pursuit/PursuitSetUp.h"

#include <gtest/gtest.h>

namespace ZantorGames {
namespace {

TEST(PursuitSetUp, PoliceSetsByDifficulty) {
    using P = Enums::PursuitType;
    struct Case {
        P type;
        int first, later;
    };
    // Hard is the row where the number falls: 4 cars, then 3. Normal rises from 1 to 2, and Easy
    // stays at 1.
    const Case cases[] = {{P::Easy, 1, 1}, {P::Normal, 1, 2}, {P::Hard, 4, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(PursuitSetUp::policeCarsPerSet(c.type, false), c.first) << int(c.type);
        EXPECT_EQ(PursuitSetUp::policeCarsPerSet(c.type, true), c.later) << int(c.type);
    }
}

} // namespace
} // namespace ZantorGames
