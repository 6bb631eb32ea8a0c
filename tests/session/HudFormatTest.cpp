/*
 * Checks the pure helpers that turn driving values into what the dashboard shows, and the shared
 * table of named touches. The helpers keep no state, so most tests compare one input with one
 * result, chiefly at limits such as zero, values out of range and revs that are not a number. The
 * touch table is static, so its test clears it first, and the order of its calls matters.
 */
#include "session/HudFormat.h"
#include "pages/InputManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ZantorGames {
namespace {

TEST(HudFormat, TimerShowsMinutesSecondsAndMilliseconds) {
    struct Case {
        float seconds;
        const char* main;
        const char* millis;
    };
    // 75.25 seconds is one minute, 15 seconds and 250 milliseconds. The minutes do not roll over
    // into hours, so 3600 seconds gives "60:00:". The trailing colon belongs to the first part
    // because the milliseconds are a separate text.
    const Case cases[] = {{75.25f, "01:15:", "250"}, {59.9f, "00:59:", "900"}, {3600, "60:00:", "000"}, {0, "00:00:", "000"}};
    for (const auto& c : cases) {
        auto t = HudFormat::timer(c.seconds);
        EXPECT_EQ(t.minutesAndSeconds, c.main) << c.seconds;
        EXPECT_EQ(t.milliseconds, c.millis) << c.seconds;
    }
    // This form takes minutes, seconds and milliseconds already split, and pads 7 to three digits.
    auto span = HudFormat::timer(2, 5, 7);
    EXPECT_EQ(span.minutesAndSeconds, "02:05:");
    EXPECT_EQ(span.milliseconds, "007");
}

TEST(HudFormat, SpeedInEitherUnit) {
    auto kmh = HudFormat::speedUnit(Enums::SpeedType::KMH);
    auto mph = HudFormat::speedUnit(Enums::SpeedType::MILE);
    ASSERT_TRUE(kmh && mph);
    EXPECT_STREQ(kmh->label, "Km/h");
    EXPECT_STREQ(mph->label, "Ml/h");
    // The input is in km/h and the multiplier converts it, so 100 shows as 62 miles. The result is
    // rounded, not cut: 99.6 reads as 100.
    EXPECT_EQ(HudFormat::speed(100, mph->multiplier), "62");
    EXPECT_EQ(HudFormat::speed(99.6f, kmh->multiplier), "100");
    EXPECT_EQ(HudFormat::speed(0, kmh->multiplier), "0");
    // A value outside the enum gives an empty result, so a caller has to test it before using the
    // label or multiplier.
    EXPECT_FALSE(HudFormat::speedUnit(static_cast<Enums::SpeedType>(7)));
}

TEST(HudFormat, LevelAndStars) {
    EXPECT_EQ(HudFormat::level(3, false), "Level 3");
    // With the flag set, the number is left out and the label keeps its trailing space.
    EXPECT_EQ(HudFormat::level(10, true), "Level ");
    EXPECT_EQ(HudFormat::visibleStars(0, 3), 0);
    EXPECT_EQ(HudFormat::visibleStars(2, 3), 2);
    // The count is held between zero and the number of stars there are: 9 of 3 shows 3, and -1
    // shows none.
    EXPECT_EQ(HudFormat::visibleStars(9, 3), 3);
    EXPECT_EQ(HudFormat::visibleStars(-1, 3), 0);
}

TEST(HudFormat, NeedlePathSkipsItsStartAndEndsOnItsEnd) {
    const zd::vec2 p0(-100, 0), p1(0, 80), p2(100, 0);
    auto path = HudFormat::needlePath(p0, p1, p2, 50);
    ASSERT_EQ(path.size(), 50u);
    EXPECT_EQ(path.back(), p2);
    // Fifty steps put the first point at 1/50 = 0.02 along the curve and the last at exactly 1,
    // which is why the start is missing and the end is included.
    EXPECT_EQ(path.front(), HudFormat::quadraticBezier(0.02f, p0, p1, p2));
    EXPECT_NE(path.front(), p0);
    // The curve's middle is halfway to the control point.
    EXPECT_EQ(HudFormat::quadraticBezier(0.5f, p0, p1, p2), zd::vec2(0, 40));
    EXPECT_EQ(HudFormat::needleIndex(0, 50), 0);
    EXPECT_EQ(HudFormat::needleIndex(1, 50), 49);
    EXPECT_EQ(HudFormat::needleIndex(1.7f, 50), 49);
    EXPECT_EQ(HudFormat::needleIndex(-0.3f, 50), 0);
    // The last index is 49, half of it is 24.5, and the fraction is dropped.
    EXPECT_EQ(HudFormat::needleIndex(0.5f, 50), 24);
    // A car with a broken wheel reports NaN revs: the needle rests instead of reading past its path.
    EXPECT_EQ(HudFormat::needleIndex(std::nanf(""), 50), 0);
    // Infinity rests the needle at 0, unlike a large finite value such as 1.7, which stops at the
    // last index.
    EXPECT_EQ(HudFormat::needleIndex(std::numeric_limits<float>::infinity(), 50), 0);
    EXPECT_FLOAT_EQ(HudFormat::needleAngle(0, 3.5f, -6), 3.5f);
    EXPECT_FLOAT_EQ(HudFormat::needleAngle(1, 3.5f, -6), -6);
    // The angle runs in a straight line from 3.5 to -6, a span of 9.5, so 1.2 gives 3.5 - 11.4 =
    // -7.9, beyond the end angle.
    EXPECT_FLOAT_EQ(HudFormat::needleAngle(1.2f, 3.5f, -6), 3.5f - 1.2f * 9.5f); // not clamped
}

TEST(HudFormat, DriveLayoutAndLights) {
    EXPECT_EQ(HudFormat::driveLayout(0), zd::WheelType::RWD);
    EXPECT_EQ(HudFormat::driveLayout(1), zd::WheelType::AWD);
    EXPECT_EQ(HudFormat::driveLayout(2), zd::WheelType::FWD);
    // A value between two layouts is not rounded to either. The result is empty.
    EXPECT_FALSE(HudFormat::driveLayout(1.5f));
    HudFormat::HeadLights l;
    // The lights cycle from off to low, then low and high together, then off, so high beam does
    // not appear without low.
    l = HudFormat::nextLights(l);
    EXPECT_TRUE(l.lowBeam && !l.highBeam);
    l = HudFormat::nextLights(l);
    EXPECT_TRUE(l.lowBeam && l.highBeam);
    l = HudFormat::nextLights(l);
    EXPECT_TRUE(!l.lowBeam && !l.highBeam);
}

TEST(InputManager, SingleTouchIsSeenOncePerPress) {
    InputManager::clear();
    InputManager::registerTouch("");
    EXPECT_FALSE(InputManager::getTouchBool(""));
    EXPECT_FALSE(InputManager::getSingleTouchBool(""));

    InputManager::registerTouch("Front Lights");
    EXPECT_TRUE(InputManager::getTouchBool("Front Lights"));
    ASSERT_NE(InputManager::getTouchData("Front Lights"), nullptr);
    // Asking with getTouchBool leaves the press in place, while the single form uses it up: the
    // first call answers true and the second false for the same press.
    EXPECT_TRUE(InputManager::getSingleTouchBool("Front Lights"));
    EXPECT_FALSE(InputManager::getSingleTouchBool("Front Lights"));

    // Two items of one name share the entry; releasing either clears it.
    InputManager::registerTouch("Gas");
    InputManager::registerTouch("Gas");
    EXPECT_TRUE(InputManager::unRegisterTouch("Gas"));
    EXPECT_FALSE(InputManager::getTouchBool("Gas"));
    EXPECT_FALSE(InputManager::unRegisterTouch("Gas"));
}

} // namespace
} // namespace ZantorGames
