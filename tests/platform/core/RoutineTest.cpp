/*
 * These tests drive coroutines through a simulated engine and check when they resume, when they
 * stop and whether their frames are freed. The coroutines at namespace scope report through
 * references to locals of the test, such as counters, a journal or a time stamp, and some hold a
 * FrameGuard whose shared live count shows how many frames still exist. A test starts a routine on
 * a Host component, advances the engine by frames or seconds, then compares the counts. The
 * fixture finally compares the engine's active routines with liveAtEnd, so a test that leaves one
 * running has to set that field first.
 */
#include "CoreFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace zd::test {
namespace {

// Counts its runs: one at the start, up to the first wait, and one for each frame that resumes it.
// The guard is a local of the endless loop, so it goes away when the suspended frame is destroyed.
Routine countFrames(int& count) {
    FrameGuard guard;
    for (;;) {
        ++count;
        co_await nextFrame();
    }
}

class RoutineTest : public CoreTest {
protected:
    // The count is static and outlives a single test, so each test has to start from zero.
    void SetUp() override { FrameGuard::live = 0; }
    // Runs while the fixture's engine still exists. A routine that leaked, or one that ended too
    // early, makes the two numbers differ.
    void TearDown() override { EXPECT_EQ(engine.routines().activeCount(), liveAtEnd); }
    Host* host(GameObject* parent = nullptr) { return GameObject::create("host", parent)->addComponent<Host>(); }
    size_t liveAtEnd = 0; ///< routines a test leaves running on purpose
};

TEST_F(RoutineTest, StartRunsToTheFirstWaitThenOncePerFrame) {
    int count = 0;
    host()->startRoutine(countFrames(count));
    EXPECT_EQ(count, 1);
    engine.runFrames(3);
    EXPECT_EQ(count, 4);
    liveAtEnd = 1;
}

struct TimedWaitCase {
    const char* name;
    bool realTime;
    float timeScale;
    // Real seconds from the start until the wait of 1 second ends. At scale 0.2 a game-time wait
    // takes 1 / 0.2 = 5 real seconds, and at scale 0 game time stands still.
    double expectedRealSeconds; ///< < 0: never within the run
};

Routine waitThenMark(bool realTime, float s, double& doneAt) {
    if (realTime)
        co_await realSeconds(s);
    else
        co_await seconds(s);
    // Stamped with unscaled time for both kinds of wait, so that the cases can be compared on one
    // clock.
    doneAt = Time::unscaledTime();
}

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedWaitCase> {};

TEST_P(TimedWaitTest, EndsAfterItsKindOfTime) {
    const TimedWaitCase& c = GetParam();
    Time::setTimeScale(c.timeScale);
    // Stays at -1 if the routine does not resume, which the branch for endless waits relies on.
    double doneAt = -1;
    host()->startRoutine(waitThenMark(c.realTime, 1.0f, doneAt));
    // Must exceed the longest finite wait in the table, which is 5 seconds.
    runSeconds(8);
    if (c.expectedRealSeconds < 0) {
        EXPECT_LT(doneAt, 0);
        liveAtEnd = 1;
    } else {
        // The wait ends on a frame boundary, so up to one and a half frames of 1/60 s are allowed
        // either way.
        EXPECT_NEAR(doneAt, c.expectedRealSeconds, 1.5 / 60.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Core, TimedWaitTest,
                         ::testing::Values(TimedWaitCase{"seconds_scale1", false, 1.0f, 1.0},
                                           TimedWaitCase{"seconds_scale02", false, 0.2f, 5.0},
                                           TimedWaitCase{"seconds_scale0", false, 0.0f, -1},
                                           TimedWaitCase{"realSeconds_scale1", true, 1.0f, 1.0},
                                           TimedWaitCase{"realSeconds_scale02", true, 0.2f, 1.0},
                                           TimedWaitCase{"realSeconds_paused", true, 0.0f, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PredicateCase {
    const char* name;
    bool useWhile;
};

// The two branches express the same condition with opposite sense: whileTrue waits as long as its
// predicate holds, until waits as long as it does not. The flag is a reference, so the predicate
// sees the test's later write.
Routine waitForFlag(bool useWhile, const bool& flag, int64_t& doneFrame) {
    if (useWhile)
        co_await whileTrue([&] { return !flag; });
    else
        co_await until([&] { return flag; });
    doneFrame = Time::frameCount();
}

class PredicateWaitTest : public RoutineTest, public ::testing::WithParamInterface<PredicateCase> {};

TEST_P(PredicateWaitTest, ResumesOnTheFirstFrameThePredicateAllows) {
    bool flag = false;
    int64_t doneFrame = 0;
    host()->startRoutine(waitForFlag(GetParam().useWhile, flag, doneFrame));
    engine.runFrames(5);
    // Zero means not resumed yet; five frames with the flag down must leave it so.
    EXPECT_EQ(doneFrame, 0);
    flag = true;
    engine.step();
    // Five frames passed before the flag was raised, so the very next one, frame 6, has to resume
    // the routine.
    EXPECT_EQ(doneFrame, 6);
}

INSTANTIATE_TEST_SUITE_P(Core, PredicateWaitTest,
                         ::testing::Values(PredicateCase{"until", false}, PredicateCase{"whileTrue", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Waits before it counts, so starting the routine adds nothing and the count equals the number of
// fixed steps. A resume at another point of the frame shows up in outsideStep.
Routine countFixedSteps(int& count, int& outsideStep) {
    for (;;) {
        co_await nextFixedStep();
        ++count;
        if (!Time::state().inFixedStep) ++outsideStep;
    }
}

TEST_F(RoutineTest, NextFixedStepResumesInEachFixedStep) {
    int count = 0, outside = 0;
    host()->startRoutine(countFixedSteps(count, outside));
    runSeconds(1);
    // One second of 0.02 s steps gives 50.
    EXPECT_EQ(count, 50);
    EXPECT_EQ(outside, 0);

    // With game time stopped there are no fixed steps, so the routine stays suspended and the
    // count holds.
    Time::setTimeScale(0);
    runSeconds(1);
    EXPECT_EQ(count, 50);
    liveAtEnd = 1;
}

Routine child(Journal& j, int frames) {
    FrameGuard guard;
    j.push_back("child.begin");
    for (int i = 0; i < frames; ++i) co_await nextFrame();
    j.push_back("child.end@" + std::to_string(Time::frameCount()));
}

// Awaits one child that needs two frames and one that needs none, covering both ways an awaited
// routine can hand control back.
Routine parentOf(Journal& j) {
    FrameGuard guard;
    j.push_back("parent.begin");
    co_await child(j, 2);
    j.push_back("parent.after@" + std::to_string(Time::frameCount()));
    co_await child(j, 0); // a child that never waits finishes inside the await
    j.push_back("parent.end");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    host()->startRoutine(parentOf(journal));
    EXPECT_THAT(journal, ElementsAre("parent.begin", "child.begin"));
    engine.runFrames(3);
    // The child starts in frame 0 and resumes in frames 1 and 2. The parent goes on in that same
    // frame 2, and the second child begins and ends there too, without costing a frame.
    EXPECT_THAT(journal, ElementsAre("parent.begin", "child.begin", "child.end@2", "parent.after@2", "child.begin",
                                     "child.end@2", "parent.end"));
    EXPECT_EQ(FrameGuard::live, 0);
}

TEST_F(RoutineTest, StoppingAParentFreesItsChild) {
    Host* h = host();
    RoutineHandle handle = h->startRoutine(parentOf(journal));
    // The parent is suspended on its first child, so both frames are alive.
    EXPECT_EQ(FrameGuard::live, 2);
    h->stopRoutine(handle);
    EXPECT_EQ(FrameGuard::live, 0);
    engine.runFrames(3);
    EXPECT_THAT(journal, ElementsAre("parent.begin", "child.begin"));
}

struct StopCase {
    const char* name;
    void (*act)(Host& host);
    // The count is 3 before the act. Destroying allows one more frame and gives 4; deactivating
    // stops at once and leaves 3; a disabled component runs both frames and gives 5.
    int countAfter; ///< a destroyed object keeps running until the end of its frame
    bool keepsRunning;
};

class StopByObjectTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopByObjectTest, RoutinesEndWithTheirObject) {
    // Held as a Ref because some cases destroy the object, after which the checks below must find
    // it null and skip it.
    Ref<GameObject> parent(GameObject::create("parent"));
    Host* h = host(parent.get());
    Ref<Host> hostRef(h);
    int count = 0;
    h->startRoutine(countFrames(count));
    engine.runFrames(2);
    ASSERT_EQ(count, 3);

    GetParam().act(*h);
    engine.runFrames(2);
    EXPECT_EQ(count, GetParam().countAfter);
    if (GetParam().keepsRunning) {
        liveAtEnd = 1;
        return;
    }
    EXPECT_EQ(FrameGuard::live, 0);
    // Stopped, not paused: coming back does not resume it.
    if (parent) parent->setActive(true);
    if (hostRef) hostRef->gameObject().setActive(true);
    engine.runFrames(2);
    EXPECT_EQ(count, GetParam().countAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Core, StopByObjectTest,
    ::testing::Values(StopCase{"deactivateObject", [](Host& h) { h.gameObject().setActive(false); }, 3, false},
                      StopCase{"deactivateParent",
                               [](Host& h) { h.transform().parent()->gameObject().setActive(false); }, 3, false},
                      StopCase{"destroyObject", [](Host& h) { GameObject::destroy(&h.gameObject()); }, 4, false},
                      StopCase{"destroyParent",
                               [](Host& h) { GameObject::destroy(&h.transform().parent()->gameObject()); }, 4, false},
                      StopCase{"destroyComponent", [](Host& h) { GameObject::destroy(&h); }, 4, false},
                      StopCase{"disableComponent", [](Host& h) { h.setEnabled(false); }, 5, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
    Host* h = host();
    h->gameObject().setActive(false);
    int count = 0;
    EXPECT_FALSE(h->startRoutine(countFrames(count)));
    // Calling the coroutine does not run its body; startRoutine does. A refused start therefore
    // leaves the count and the guard untouched.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(FrameGuard::live, 0);
}

TEST_F(RoutineTest, StopRoutineAndStopAll) {
    Host* h = host();
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = h->startRoutine(countFrames(a));
    h->startRoutine(countFrames(b));
    host()->startRoutine(countFrames(c)); // another component's routine is untouched
    engine.step();

    h->stopRoutine(ha);
    h->stopRoutine(ha); // a second stop does nothing
    engine.step();
    // One run at the start and one in the first step, then stopped. The routine b goes on for one
    // more step and reaches 3.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);

    h->stopAllRoutines();
    engine.step();
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 4);
    // What is left is the other component's routine, which ran at the start and in three steps.
    EXPECT_EQ(FrameGuard::live, 1);
    liveAtEnd = 1;
}

Routine oneFrame() { co_await nextFrame(); }

// Stops routines that have already ended or been stopped, then checks that the component still
// knows its running one. If that one were lost from the bookkeeping, deactivating the object would
// not end it and the count would reach 3.
TEST_F(RoutineTest, StoppingFinishedRoutinesDoesNotHideRunningOnes) {
    Host* h = host();
    RoutineHandle finished = h->startRoutine(oneFrame());
    RoutineHandle stopped = h->startRoutine(oneFrame());
    h->stopRoutine(stopped);
    int count = 0;
    h->startRoutine(countFrames(count));
    engine.step(); // `finished` ends here, in the same pass as the counter runs
    h->stopRoutine(finished);
    h->stopRoutine(stopped);

    h->gameObject().setActive(false);
    engine.step();
    EXPECT_EQ(count, 2);
    EXPECT_EQ(FrameGuard::live, 0);
}

struct InsideCase {
    const char* name;
    void (*act)(Host& host, RoutineHandle self);
};

// Takes the handle by reference because the handle is assigned after startRoutine returns, when
// the body has already run to its first wait. That wait is needed so that act sees the assigned
// handle.
Routine actFromInside(Host& h, const RoutineHandle& self, void (*act)(Host&, RoutineHandle), int& steps) {
    FrameGuard guard;
    co_await nextFrame();
    act(h, self);
    ++steps; // the body runs on to its next wait
    co_await nextFrame();
    ++steps;
}

class StopFromInsideTest : public RoutineTest, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(StopFromInsideTest, RoutineEndsItselfSafely) {
    Host* h = host();
    int other = 0, steps = 0;
    RoutineHandle self;
    self = h->startRoutine(actFromInside(*h, self, GetParam().act, steps));
    host()->startRoutine(countFrames(other));
    engine.runFrames(3);
    // The step after act counts, the one after the second wait must not: the stop takes effect at
    // the next suspension.
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(other, 4); // routines after it in the same pass still ran
    EXPECT_EQ(FrameGuard::live, 1);
    liveAtEnd = 1;
}

INSTANTIATE_TEST_SUITE_P(
    Core, StopFromInsideTest,
    ::testing::Values(InsideCase{"stopRoutine", [](Host& h, RoutineHandle self) { h.stopRoutine(self); }},
                      InsideCase{"stopAllRoutines", [](Host& h, RoutineHandle) { h.stopAllRoutines(); }},
                      InsideCase{"deactivateObject", [](Host& h, RoutineHandle) { h.gameObject().setActive(false); }},
                      InsideCase{"destroyObject", [](Host& h, RoutineHandle) { GameObject::destroy(&h.gameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

Routine startsAnother(Host& h, int& count) {
    co_await nextFrame();
    h.startRoutine(countFrames(count));
}

TEST_F(RoutineTest, RoutineStartedFromARoutineRunsAtOnce) {
    Host* h = host();
    int count = 0;
    h->startRoutine(startsAnother(*h, count));
    engine.step();
    // The inner routine runs to its first wait inside startRoutine, and is not resumed a second
    // time in the same pass.
    EXPECT_EQ(count, 1);
    engine.step();
    EXPECT_EQ(count, 2);
    liveAtEnd = 1;
}

} // namespace
} // namespace zd::test
