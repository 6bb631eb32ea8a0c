/*
 * Pins the countdown on game time, the pause through the time scale, clock texts, differences in
 * whole seconds and distance conversion. The timer tests own an engine whose frames move the clock
 * that the timer's end time is measured against. A running timer refuses a new start until it is
 * reset or has been found finished. The text and conversion tests need no engine.
 */
#include "data/TimerUtil.h"
#include "data/UnitConverter.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

namespace ZantorGames {
namespace {

class TimerUtilTest : public ::testing::Test {
protected:
    zd::Engine engine;
    TimerUtil timer;
};

TEST_F(TimerUtilTest, NeverStartedTimerIsFinished) {
    engine.step();
    EXPECT_TRUE(timer.isTimeFinished());
}

TEST_F(TimerUtilTest, OneShotTimerRunsOnGameTime) {
    engine.runFrames(3);
    ASSERT_TRUE(timer.startTimer(1.0f));
    const float end = timer.timerStopTime;
    EXPECT_NEAR(end, zd::Time::time() + 1.0f, 1e-5);
    EXPECT_FALSE(timer.startTimer(5.0f)); // running: the first end stays
    EXPECT_EQ(timer.timerStopTime, end);

    // Thirty frames must stay within the second and seventy must pass it.
    engine.runFrames(30);
    EXPECT_FALSE(timer.isTimeFinished());
    engine.runFrames(40);
    // Finding the timer finished also clears its end time to 0, which is why the next start is
    // accepted.
    EXPECT_TRUE(timer.isTimeFinished());
    EXPECT_EQ(timer.timerStopTime, 0);
    EXPECT_TRUE(timer.startTimer(2.0f));
    timer.reset();
    EXPECT_EQ(timer.timerStopTime, 0);
}

TEST_F(TimerUtilTest, RandomLengthStaysInsideTheBounds) {
    zd::Random::seed(7);
    for (int i = 0; i < 50; ++i) {
        // Without the reset the second round would be refused, as the timer from the round before
        // is still running.
        timer.reset();
        ASSERT_TRUE(timer.startTimer(2.0f, 3.0f));
        const float length = timer.timerStopTime - zd::Time::time();
        // The length is a difference of two floats, so rounding may push it slightly past a bound.
        EXPECT_GE(length, 2.0f - 1e-4f);
        EXPECT_LE(length, 3.0f + 1e-4f);
    }
    EXPECT_FALSE(timer.startTimer(2.0f, 3.0f));
}

TEST_F(TimerUtilTest, PauseAndReleaseTheTimeScale) {
    EXPECT_FALSE(TimerUtil::paused());
    TimerUtil::pause();
    EXPECT_TRUE(TimerUtil::paused());
    EXPECT_EQ(zd::Time::timeScale(), 0);
    TimerUtil::release();
    EXPECT_EQ(zd::Time::timeScale(), 1);
    // A slowed clock does not count as paused, yet release still brings it back to full speed.
    zd::Time::setTimeScale(0.2f);
    EXPECT_FALSE(TimerUtil::paused());
    TimerUtil::release();
    EXPECT_EQ(zd::Time::timeScale(), 1);
}

TEST(TimerText, ClockTextWithHoursFromAnHourOn) {
    // Hours appear from 3600 seconds on and are not padded: 3725 is 1 hour, 2 minutes and 5
    // seconds.
    const std::pair<float, const char*> rows[] = {{75, "01:15"},   {3725, "1:02:05"}, {0, "00:00"},   {59.9f, "00:59"},
                                                  {3599, "59:59"}, {3600, "1:00:00"}, {36000, "10:00:00"}};
    for (auto [time, text] : rows) EXPECT_EQ(TimerUtil::timeToString(time), text) << time;
}

TEST(TimerText, DifferencesInWholeSeconds) {
    using namespace std::chrono;
    const auto from = system_clock::time_point{} + hours(1000);
    // The 900 milliseconds must be dropped in both directions.
    const auto to = from + hours(24 * 2) + minutes(3) + seconds(4) + milliseconds(900);
    EXPECT_EQ(TimerUtil::getDifference(from, to), 2 * 86400 + 3 * 60 + 4);
    EXPECT_EQ(TimerUtil::getDifference(to, from), -(2 * 86400 + 3 * 60 + 4));
    // The clock moves on between this call and the one inside, so the result falls just short of
    // 100 and is cut to a whole second. The lower bound leaves room for that.
    const float ahead = TimerUtil::getDifferenceFromNow(system_clock::now() + seconds(100));
    EXPECT_GE(ahead, 98);
    EXPECT_LE(ahead, 100);
}

TEST(UnitConverterTest, GameDistanceToKilometresAndMiles) {
    // 800 units make 2 km or 1.25 miles, so a kilometre is 400 units and a mile 640.
    EXPECT_FLOAT_EQ(UnitConverter::distanceTo(800, Enums::SpeedType::KMH), 2);
    EXPECT_FLOAT_EQ(UnitConverter::distanceTo(800, Enums::SpeedType::MILE), 1.25f);
    // A speed type outside the enum is converted as miles.
    EXPECT_FLOAT_EQ(UnitConverter::distanceTo(800, static_cast<Enums::SpeedType>(7)), 1.25f);
    EXPECT_FLOAT_EQ(UnitConverter::distanceToKM(200), 0.5f);
    EXPECT_FLOAT_EQ(UnitConverter::distanceToMile(320), 0.5f);
}

} // namespace
} // namespace ZantorGames
