/*
 * These tests check the engine's clocks: scaled game time, unscaled time, real time and the fixed
 * steps derived from game time. A simulated clock moves by a set amount per frame, so the expected
 * times and step counts can be computed exactly. StepCounter counts steps as a component sees
 * them, while StepPlanProbe compares the number of steps announced at the start of a frame with
 * those delivered. Most expectations rest on frames of 1/60 s and steps of 0.02 s.
 */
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
        // Inside a fixed step deltaTime reports the step length, not the length of the frame.
        fixedDelta = Time::deltaTime();
    }
};

struct ScaleCase {
    const char* name;
    float timeScale;
    // The scale times 50, since one game second holds 50 steps of 0.02 s: at scale 0.2 that is 10.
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
    // While paused no step runs and fixedDelta keeps its initial 0, so there is nothing to
    // compare.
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

// The two setters refuse in different ways: a negative scale becomes 0, while a step of 0 leaves
// the former length in place.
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
    // Thirty frames of 1/30 s make one second, hence the same 50 steps as at 60 frames per second.
    EXPECT_EQ(counter->steps, 50); // fixed steps follow time, not frames
}

TEST_F(TimeTest, LongStallIsClampedForGameTimeButNotForTheRealClock) {
    auto* counter = GameObject::create("counter")->addComponent<StepCounter>();
    engine.step();
    // The next frame sees 2 s plus its own 1/60 s. Game and unscaled deltas are cut to 1/3 s,
    // while the real clock keeps the full amount.
    clock().advance(2.0);
    engine.step();

    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0f + 2.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(Time::time(), 1.0f / 60.0f + 1.0f / 3.0f, 1e-4f);
    // Game time is 0.35 s, which is 17.5 steps; the half step stays in the remainder.
    EXPECT_EQ(counter->steps, 17); // (1/60 + 1/3) s of 0.02 s steps
}

/// Compares the plan a system reads before the steps with the steps it is then given.
class StepPlanProbe : public EngineSystem {
public:
    void earlyUpdate() override {
        planned = Time::state().fixedStepsThisFrame;
        // Reset before the steps of the frame, so that given holds the steps of this frame alone.
        given = 0;
    }
    void fixedStep(float) override { ++given; }
    void afterFixedSteps() override {
        ++afterCalls;
        givenBeforeAfter = given;
    }
    // The -1 makes a missing afterFixedSteps call visible in the first frame, where 1/60 s is
    // shorter than a step and the plan is 0.
    int planned = 0, given = 0, givenBeforeAfter = -1, afterCalls = 0;
};

// Interpolation and the step count both come from one accumulator: every frame the
// stepped time plus the remainder is the game time, whatever the frame length and scale.
TEST_F(TimeTest, FixedStepsAndRemainderAccountForAllGameTime) {
    auto* probe = engine.addSystem(std::make_unique<StepPlanProbe>());
    struct Stretch {
        double frameSeconds;
        float timeScale;
        int frames;
    };
    // Mixes frames shorter and longer than a step, slow motion and a pause. The last stretch has
    // frames of 0.5 s, above the 1/3 s limit, so the sums must also hold for clamped time.
    const Stretch stretches[] = {{1.0 / 60, 1, 7}, {1.0 / 144, 1, 11}, {1.0 / 60, 0.2f, 9},
                                 {1.0 / 60, 0, 5},  {1.0 / 30, 1, 4},  {0.5, 1, 2}};
    int frames = 0;
    for (const Stretch& s : stretches) {
        clock().setFrameSeconds(s.frameSeconds);
        Time::setTimeScale(s.timeScale);
        for (int i = 0; i < s.frames; ++i, ++frames) {
            engine.step();
            const TimeState& t = Time::state();
            EXPECT_NEAR(t.fixedTime + t.fixedRemainder, t.time, 1e-5) << "frame " << frames;
            EXPECT_GE(t.fixedRemainder, 0.0);
            // A remainder of a whole step or more would mean that a step was left out.
            EXPECT_LT(t.fixedRemainder, t.fixedDeltaTime);
            EXPECT_NEAR(Time::fixedStepFraction(), t.fixedRemainder / t.fixedDeltaTime, 1e-6);
            EXPECT_EQ(probe->given, probe->planned) << "frame " << frames;
            EXPECT_EQ(probe->givenBeforeAfter, probe->planned) << "frame " << frames;
        }
    }
    EXPECT_EQ(probe->afterCalls, frames); // once a frame, also after frames without a step
    // 7 + 11 + 9 + 5 + 4 + 2 frames, which confirms that each stretch ran in full.
    EXPECT_EQ(frames, 38);
}

TEST_F(TimeTest, RunUntilStopsWhenThePredicateHoldsOrTimesOut) {
    EXPECT_TRUE(engine.runUntil([] { return Time::frameCount() == 10; }, 1.0));
    EXPECT_EQ(Time::frameCount(), 10);
    EXPECT_FALSE(engine.runUntil([] { return false; }, 0.5));
    // The second call starts at frame 10 and runs into its 0.5 s limit; two frames of slack cover
    // where the limit falls.
    EXPECT_NEAR(Time::unscaledTime(), 10.0 / 60.0 + 0.5, 2.0 / 60.0);
}

} // namespace
} // namespace zd::test
