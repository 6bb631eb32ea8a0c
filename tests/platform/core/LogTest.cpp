/*
 * Checks that log lines are formatted and kept, with their level, by every capture alive at that
 * moment, so nested captures both receive a line.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

TEST(LogCapture, KeepsLinesWithTheirLevelWhileAlive) {
    log::info("before any capture");
    LogCapture outer;
    log::info("lap {}", 3);
    {
        LogCapture inner;
        log::warning("tyre {} worn", "front-left");
        log::error("engine {:.1f} C", 130.04);
        EXPECT_EQ(inner.lines().size(), 2u);
    }
    log::info("after inner");

    auto lines = outer.lines();
    // The outer capture holds "lap 3", the two lines also seen by the inner one, and "after
    // inner".
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "lap 3");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "tyre front-left worn");
    EXPECT_EQ(lines[2].text, "engine 130.0 C");
    EXPECT_FALSE(outer.contains("before any capture"));

    // contains() filters by minimum level, count() by exact level.
    EXPECT_TRUE(outer.contains("tyre", LogLevel::Warning));
    // The line is a warning, which lies below the requested minimum.
    EXPECT_FALSE(outer.contains("tyre", LogLevel::Error));
    EXPECT_TRUE(outer.contains("lap"));
    EXPECT_EQ(outer.count(LogLevel::Info), 2u);
    EXPECT_EQ(outer.count(LogLevel::Error), 1u);

    outer.clear();
    EXPECT_TRUE(outer.lines().empty());
}

TEST(LogCapture, StillCapturesWhenQuiet) {
    log::setQuiet(true);
    LogCapture capture;
    log::error("silent but kept");
    // Quiet mode is a global switch, so it is turned off again for the tests that follow.
    log::setQuiet(false);
    EXPECT_TRUE(capture.contains("silent but kept", LogLevel::Error));
}

} // namespace
} // namespace zd
