/*
 * Runs parsed scripts inside an engine and checks order, timing and how a script ends. The runner
 * works as an engine system: in each frame it carries on from its current command and goes through
 * as many as finish at once. A handler answers done, pending or fail; pending repeats the command
 * in the next frame until a time limit, and fail stops the script. The end is reported once
 * through a callback, with the reason for a failure. Keys from a script reach the input one frame
 * after their command.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptParser.h"
#include "platform/input/ScriptRunner.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

class ScriptRunnerTest : public ::testing::Test {
protected:
    Engine engine;
    ScriptRunner* runner = nullptr;
    bool finishedOk = false;
    // Counted and not just flagged, so that a second report of the same end would show.
    int finishedCalls = 0;
    std::string failure;

    void load(const char* text) {
        Input::system(); // input first, as the game adds it
        auto parsed = parseScript(text);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        // The engine takes ownership, and the raw pointer stays for the checks. Handlers can still
        // be set after this, as the script does not run before the first frame.
        runner = engine.addSystem(std::make_unique<ScriptRunner>(std::move(*parsed)));
        runner->onFinished([this](bool ok, const std::string& why) {
            finishedOk = ok;
            failure = why;
            ++finishedCalls;
        });
    }
};

TEST_F(ScriptRunnerTest, WaitCountsUnscaledSecondsThenKeysReachInput) {
    load("wait 1\nkey w down\nwait 0.5\nkey w up\n");
    Time::setTimeScale(0); // the pause must not hold a script up
    // The wait starts in the first frame, so a second is over in the 61st.
    engine.runFrames(60);
    EXPECT_EQ(runner->position(), 0u) << "still waiting";
    engine.step();
    // The wait and the key command behind it are both done in this frame, so the position goes
    // from 0 to 2 in one step.
    EXPECT_EQ(runner->position(), 2u);
    EXPECT_FALSE(Input::getKey(Key::W)) << "the key arrives with the next frame";
    engine.step();
    EXPECT_TRUE(Input::getKeyDown(Key::W));
    // The second wait takes 30 frames, and the step after them leaves room for the release to
    // reach the input.
    engine.runFrames(30);
    engine.step();
    EXPECT_FALSE(Input::getKey(Key::W));
    EXPECT_TRUE(runner->finished());
    EXPECT_TRUE(finishedOk);
    EXPECT_EQ(finishedCalls, 1);
}

TEST_F(ScriptRunnerTest, HandlersSeeTheirCommandsAndMayTakeFrames) {
    load("tap StartGame\ndrag Slide 30 -5\nexpect-text moneyText 100\n");
    std::vector<std::string> seen;
    int tapFrames = 0;
    runner->setHandler(ScriptVerb::Tap, [&](const ScriptCommand& c) {
        seen.push_back("tap " + c.name);
        // Pending in the first two calls and done in the third, so the tap takes three frames.
        return ++tapFrames < 3 ? ScriptStep::pending() : ScriptStep::done();
    });
    runner->setHandler(ScriptVerb::Drag, [&](const ScriptCommand& c) {
        seen.push_back("drag " + c.name + " " + std::to_string(int(c.dx)) + " " + std::to_string(int(c.dy)));
        return ScriptStep::done();
    });
    runner->setHandler(ScriptVerb::ExpectText, [&](const ScriptCommand& c) {
        seen.push_back("expect " + c.name + "=" + c.text);
        return ScriptStep::done();
    });
    engine.runFrames(2);
    // A pending command is called once per frame, and the drag must not start before it is done.
    EXPECT_EQ(seen.size(), 2u);
    engine.step();
    // The third tap call finishes, and the drag and the check follow in the same frame: 3 + 1 + 1
    // = 5 entries.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[2], "tap StartGame");
    EXPECT_EQ(seen[3], "drag Slide 30 -5");
    EXPECT_EQ(seen[4], "expect moneyText=100");
    EXPECT_TRUE(runner->finished());
    EXPECT_TRUE(finishedOk);
}

TEST_F(ScriptRunnerTest, FailedExpectStopsTheScriptWithItsLine) {
    load("# check\nexpect-scene Garage\nkey a down\n");
    // Takes the place of the runner's own scene check, which would wait for the scene instead of
    // failing at once.
    runner->setHandler(ScriptVerb::ExpectScene, [](const ScriptCommand& c) {
        return ScriptStep::fail("active scene is Intro, not " + c.name);
    });
    LogCapture log;
    engine.runFrames(3);
    EXPECT_TRUE(runner->failed());
    EXPECT_EQ(runner->failure(), "line 2: expect-scene Garage: active scene is Intro, not Garage");
    EXPECT_FALSE(finishedOk);
    // Three frames have run, but the failure is reported once.
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_TRUE(log.contains("line 2", LogLevel::Error));
    EXPECT_FALSE(Input::getKey(Key::A)) << "nothing after a failure runs";
}

TEST_F(ScriptRunnerTest, ExpectSceneWaitsForTheLoadThenGivesUpWithTheSceneItSaw) {
    // Empty scenes are enough, since the check looks at the name of the active scene.
    engine.scenes().registerScene("Intro", [](SceneBuild&) {});
    engine.scenes().registerScene("Garage", [](SceneBuild&) {});
    engine.scenes().loadScene("Intro");
    load("expect-scene Garage\nexpect-scene Garage\nexpect-scene Arena\n");
    runner->setPendingTimeout(1);
    engine.runFrames(10);
    // A scene that does not match yet leaves the command pending, and ten frames are well inside
    // the limit.
    EXPECT_EQ(runner->position(), 0u);
    engine.scenes().loadScene("Garage");
    engine.runFrames(5);
    EXPECT_EQ(runner->position(), 2u) << "the second check holds at once";
    LogCapture log;
    // The third check can never hold, so 70 frames take it past the limit of 1 s. The message then
    // names the scene that was active.
    engine.runFrames(70);
    ASSERT_TRUE(runner->failed());
    EXPECT_EQ(runner->failure(), "line 3: expect-scene Arena: the active scene is 'Garage'; timed out after 1 s");
}

TEST_F(ScriptRunnerTest, UnhandledCommandFails) {
    load("screenshot shot.png\n");
    LogCapture log;
    // One step is enough: a command without a handler fails at once and does not wait for the
    // limit.
    engine.step();
    EXPECT_TRUE(runner->failed());
    EXPECT_NE(runner->failure().find("line 1: screenshot shot.png"), std::string::npos) << runner->failure();
}

TEST_F(ScriptRunnerTest, PendingCommandTimesOut) {
    load("tap Ghost\n");
    runner->setPendingTimeout(0.5f);
    runner->setHandler(ScriptVerb::Tap, [](const ScriptCommand&) { return ScriptStep::pending(); });
    LogCapture log;
    // Twenty frames are about 0.33 s and forty about 0.67 s, so the limit of 0.5 s falls between
    // the two checks.
    engine.runFrames(20);
    EXPECT_FALSE(runner->finished());
    engine.runFrames(20);
    EXPECT_TRUE(runner->failed());
    EXPECT_NE(runner->failure().find("timed out"), std::string::npos);
}

TEST_F(ScriptRunnerTest, AwaitWaitsAsLongAsItSaysNotTheCommonLimit) {
    load("await ResultPage 2\nquit\n");
    runner->setPendingTimeout(0.5f);
    bool shown = false;
    runner->setHandler(ScriptVerb::Await, [&](const ScriptCommand&) { return shown ? ScriptStep::done() : ScriptStep::pending(); });
    engine.runFrames(90); // 1.5 s: past the common limit, inside its own
    EXPECT_FALSE(runner->finished());
    shown = true;
    engine.runFrames(3);
    EXPECT_TRUE(runner->finished());
    EXPECT_FALSE(runner->failed()) << runner->failure();

    // Adds a second runner to the same engine and points runner at it. The new one keeps its
    // default limit, so the 1 s in the message comes from the command itself.
    load("await ResultPage 1\n");
    runner->setHandler(ScriptVerb::Await, [](const ScriptCommand&) { return ScriptStep::pending(); });
    engine.runFrames(70);
    EXPECT_TRUE(runner->failed());
    EXPECT_NE(runner->failure().find("timed out after 1 s"), std::string::npos) << runner->failure();
}

// Does without the fixture, because its load would create the input system beforehand.
TEST(ScriptRunnerAlone, KeyBringsUpInputWhenNothingElseHas) {
    // The input system is created on first use, here while the engine runs its systems,
    // and the list of systems (full at 8) has to grow under the loop.
    Engine engine;
    auto parsed = parseScript("key return down\n");
    ASSERT_TRUE(parsed.ok());
    auto* runner = engine.addSystem(std::make_unique<ScriptRunner>(std::move(*parsed)));
    // Seven idle runners bring the count to 8, so the input system becomes the ninth while the
    // first runner is at work.
    for (int i = 0; i < 7; ++i) engine.addSystem(std::make_unique<ScriptRunner>());
    // The first frame creates the input system and injects the key, and the second makes it
    // readable.
    engine.runFrames(2);
    EXPECT_FALSE(runner->failed()) << runner->failure();
    EXPECT_TRUE(Input::getKey(Key::Return));
}

TEST_F(ScriptRunnerTest, QuitAsksTheEngineToStopAndEndsTheScript) {
    load("quit\nkey a down\n");
    engine.step();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_TRUE(runner->finished());
    EXPECT_TRUE(finishedOk);
    // Gives the key behind quit a frame to arrive, which shows that it was never sent.
    engine.step();
    EXPECT_FALSE(Input::getKey(Key::A));
}

} // namespace
} // namespace zd
