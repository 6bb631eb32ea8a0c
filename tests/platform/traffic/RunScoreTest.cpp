// The run's arithmetic: what a stretch of driving and a near miss are worth.
#include "platform/traffic/RunScore.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

// Feeds RunScore fixed speeds and times and compares the totals it gathers, with no engine or
// scene involved. The table of cases checks only whether each total moves at a given speed and
// side, so the thresholds in TrafficSettings can shift a little without breaking it. The doubling
// on the wrong side is checked by exact ratio.
struct DriveCase {
    const char* what;
    float speedKmh;
    bool opposite;
    bool scores;
    bool highSpeed;
    bool wrongWayTime;
};

class RunScoreDrive : public ::testing::TestWithParam<DriveCase> {};

TEST_P(RunScoreDrive, OneSecondOfDriving) {
    const auto& c = GetParam();
    const TrafficSettings s;
    RunScore run;
    // The speed goes in twice, first in metres per second and then in km/h. At 80 km/h one second
    // covers 22.2 m, which is 0.0222 in the kilometres that distance counts.
    run.drive(c.speedKmh / 3.6f, c.speedKmh, c.opposite, 1.0f, s);
    EXPECT_NEAR(run.distance, c.speedKmh / 3.6f / 1000, 1e-5f) << c.what;
    EXPECT_EQ(run.score > 0, c.scores) << c.what;
    EXPECT_EQ(run.highSpeed > 0, c.highSpeed) << c.what;
    EXPECT_EQ(run.oppositeDirection > 0, c.wrongWayTime) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Speeds, RunScoreDrive,
                         ::testing::Values(DriveCase{"crawling earns nothing", 30, false, false, false, false},
                                           DriveCase{"cruising earns points", 80, false, true, false, false},
                                           DriveCase{"high speed is timed", 130, false, true, true, false},
                                           DriveCase{"the wrong side is timed", 80, true, true, false, true},
                                           DriveCase{"crawling on the wrong side is not", 20, true, false, false, false}));

TEST(RunScore, TheWrongSideDoublesPointsAndNearMisses) {
    const TrafficSettings s;
    RunScore own, wrong;
    // Both runs get the same speeds and time, so the side is the only difference.
    own.drive(30, 100, false, 1, s);
    wrong.drive(30, 100, true, 1, s);
    EXPECT_FLOAT_EQ(wrong.score, own.score * 2);

    RunScore misses;
    EXPECT_EQ(misses.nearMiss(false, s), s.nearMissPoints);
    EXPECT_EQ(misses.nearMiss(true, s), s.nearMissPoints * 2);
    EXPECT_EQ(misses.nearMisses, 2);
    // One miss on the own side and one doubled: 1 + 2 = 3 times the points.
    EXPECT_FLOAT_EQ(misses.score, float(s.nearMissPoints * 3));
}

TEST(RunScore, ReversingTakesNoDistanceBack) {
    const TrafficSettings s;
    RunScore run;
    run.drive(50, 90, false, 2, s);
    run.drive(-10, 20, false, 1, s);
    EXPECT_NEAR(run.distance, 0.05f, 1e-6f);
}

} // namespace
} // namespace zd
