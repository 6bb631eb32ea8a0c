#include "CoreFixture.h"

namespace zd::test {
namespace {

/// Counts fixed steps and remembers the delta seen inside them.
class StepCounter : public Component {
public:
    int steps = 0;
    float fixedDelta = 0;
    void fixedUpdate() override {
        ++steps;
        fixedDelta = Time::deltaTime();
    }
};

struct ScaleCase {
    const char* name;
    float timeScale;
    int fixedStepsPerSecond;
};

class TimeScaleTest : public CoreTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTest, ScalesGameTimeAndFixedStepsButNotRealTime) {
    const ScaleCase& c = GetParam();
    auto* counter = GameObject::create("counter")->addComponent<StepCounter>();
    Time::setTimeScale(c.timeScale);
    runSeconds(1);

    EXPECT_FLOAT_EQ(Time::timeScale(), c.timeScale);
    EXPECT_NEAR(Time::deltaTime(), c.timeScale / 60.0f, 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(Time::time(), c.timeScale, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-4f);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_EQ(counter->steps, c.fixedStepsPerSecond);
    if (c.fixedStepsPerSecond > 0) {
        EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f); // the step, never scaled
    }
    EXPECT_NEAR(Time::fixedTime(), c.fixedStepsPerSecond * 0.02f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Core, TimeScaleTest,
                         ::testing::Values(ScaleCase{"normal", 1.0f, 50}, ScaleCase{"slowMotion", 0.2f, 10},
                                           ScaleCase{"paused", 0.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class TimeTest : public CoreTest {};

TEST_F(TimeTest, NegativeScaleAndNonPositiveStepAreRefused) {
    Time::setTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::setFixedDeltaTime(0);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Time::setFixedDeltaTime(0.01f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
}

TEST_F(TimeTest, SimulatedClockAdvancesByItsFrame) {
    auto* counter = GameObject::create("counter")->addComponent<StepCounter>();
    clock().setFrameSeconds(1.0 / 30.0);
    engine.runFrames(30);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 30.0f, 1e-6f);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    EXPECT_EQ(counter->steps, 50); // fixed steps follow time, not frames
}

TEST_F(TimeTest, LongStallIsClampedForGameTimeButNotForTheRealClock) {
    auto* counter = GameObject::create("counter")->addComponent<StepCounter>();
    engine.step();
    clock().advance(2.0);
    engine.step();

    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0f + 2.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(Time::time(), 1.0f / 60.0f + 1.0f / 3.0f, 1e-4f);
    EXPECT_EQ(counter->steps, 17); // (1/60 + 1/3) s of 0.02 s steps
}

TEST_F(TimeTest, RunUntilStopsWhenThePredicateHoldsOrTimesOut) {
    EXPECT_TRUE(engine.runUntil([] { return Time::frameCount() == 10; }, 1.0));
    EXPECT_EQ(Time::frameCount(), 10);
    EXPECT_FALSE(engine.runUntil([] { return false; }, 0.5));
    EXPECT_NEAR(Time::unscaledTime(), 10.0 / 60.0 + 0.5, 2.0 / 60.0);
}

} // namespace
} // namespace zd::test
