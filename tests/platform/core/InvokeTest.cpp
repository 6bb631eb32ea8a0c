/*
 * Checks timed calls on a component, both single and repeating, against the simulated clock.
 * Delays count scaled game time, so a test schedules calls, runs a number of real seconds as
 * frames, and compares how often each callback ran. Cancelling covers the pending calls of one
 * component, and destroying the component ends its calls too.
 */
#include "CoreFixture.h"

namespace zd::test {
namespace {

struct InvokeCase {
    const char* name;
    float timeScale;
    double realSeconds;
    int onceCalls;      ///< invoke(fn, 1)
    int repeatingCalls; ///< invokeRepeating(fn, 0.5, 0.25)
};

class InvokeTest : public CoreTest, public ::testing::WithParamInterface<InvokeCase> {};

// Game time is realSeconds times timeScale. At scale 0.2, 5.6 real seconds give 1.12: the
// repeating call runs at 0.5, 0.75 and 1.0, and the single call once at 1.0. The tested times stay
// clear of a due moment, so rounding cannot change a count.
TEST_P(InvokeTest, TimedCallsFollowGameTime) {
    const InvokeCase& c = GetParam();
    auto* host = GameObject::create("host")->addComponent<Host>();
    int once = 0, repeating = 0;
    host->invoke([&] { ++once; }, 1.0f);
    host->invokeRepeating([&] { ++repeating; }, 0.5f, 0.25f);
    Time::setTimeScale(c.timeScale);
    runSeconds(c.realSeconds);
    EXPECT_EQ(once, c.onceCalls);
    EXPECT_EQ(repeating, c.repeatingCalls);
    EXPECT_TRUE(host->isInvoking()); // the repeating call stays scheduled
}

INSTANTIATE_TEST_SUITE_P(Core, InvokeTest,
                         ::testing::Values(InvokeCase{"scale1_early", 1.0f, 0.9, 0, 2},
                                           InvokeCase{"scale1", 1.0f, 1.9, 1, 6},
                                           InvokeCase{"slowMotion", 0.2f, 4.9, 0, 2},
                                           InvokeCase{"slowMotionLater", 0.2f, 5.6, 1, 3},
                                           InvokeCase{"paused", 0.0f, 3.0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class CancelInvokeTest : public CoreTest {};

TEST_F(CancelInvokeTest, CancelStopsEveryPendingCall) {
    auto* host = GameObject::create("host")->addComponent<Host>();
    auto* other = GameObject::create("other")->addComponent<Host>();
    int calls = 0, otherCalls = 0;
    host->invoke([&] { ++calls; }, 0.5f);
    host->invokeRepeating([&] { ++calls; }, 0.1f, 0.1f);
    other->invokeRepeating([&] { ++otherCalls; }, 0.1f, 0.1f);

    host->cancelInvokes();
    runSeconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(host->isInvoking());
    // About ten calls fit into one second; the lower bound leaves room for one lost to frame
    // rounding.
    EXPECT_GE(otherCalls, 9);
}

TEST_F(CancelInvokeTest, RepeatingCallCanCancelItselfAndScheduleAnother) {
    auto* host = GameObject::create("host")->addComponent<Host>();
    int ticks = 0, followUps = 0;
    host->invokeRepeating(
        [&] {
            if (++ticks < 3) return;
            // Runs on the third tick, near 0.3 s, and cancels the very call that is executing. The
            // follow-up is scheduled after the cancel, because the other order would cancel it as
            // well.
            host->cancelInvokes();
            host->invoke([&] { ++followUps; }, 0.1f);
        },
        0.1f, 0.1f);
    runSeconds(1);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(followUps, 1);
    EXPECT_FALSE(host->isInvoking());
}

TEST_F(CancelInvokeTest, CallsDieWithTheirComponent) {
    auto* host = GameObject::create("host")->addComponent<Host>();
    int calls = 0;
    // A zero delay makes the first call due on the very next frame.
    host->invokeRepeating([&] { ++calls; }, 0.0f, 0.1f);
    engine.step();
    EXPECT_EQ(calls, 1);
    GameObject::destroy(&host->gameObject());
    engine.step();
    runSeconds(1);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace zd::test
