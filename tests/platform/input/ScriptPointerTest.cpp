/*
 * Runs short scripts through a runner with the pointer handlers installed and checks the finger
 * that results. Each pointer command looks up its target by name in onScreen, and the resulting
 * touch is read as finger 0 by a logging component. Its entries hold frame, phase and position, so
 * timing is checked along with place. The first entry is in frame 2, because a command run in
 * frame 1 is seen by the input one frame later.
 */
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptParser.h"
#include "platform/input/ScriptPointer.h"
#include "platform/input/ScriptRunner.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>

namespace zd {
namespace {

// Stands in for the UI: writes down, each update, what finger 0 does.
class PointerLog : public Component {
public:
    std::vector<std::string> lines;
    void update() override {
        if (Input::touchCount() == 0) return;
        const Touch t = Input::getTouch(0);
        // Indexed by the value of TouchPhase, so the order must match the enum.
        const char* phase[] = {"began", "moved", "stationary", "ended", "canceled"};
        lines.push_back(fmt::format("{} {} {} {}", Time::frameCount(), phase[static_cast<int>(t.phase)],
                                    t.position.x, t.position.y));
    }
};

class ScriptPointerTest : public ::testing::Test {
protected:
    Engine engine;
    PointerLog* log = nullptr;
    // The engine owns the runner, and the log belongs to its game object; both pointers only
    // observe.
    ScriptRunner* runner = nullptr;
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, vec2, std::less<>> onScreen{{"StartGame", {100, 50}}, {"Slide", {300, 300}}};

    void load(const char* script) {
        // Input is added before the runner, which fixes the one-frame delay the expected frame
        // numbers rest on.
        Input::system();
        log = GameObject::create("Log")->addComponent<PointerLog>();
        auto parsed = parseScript(script);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        runner = engine.addSystem(std::make_unique<ScriptRunner>(std::move(*parsed)));
        // The lookup reads the fixture's map at the time of the call, so a test can make an object
        // appear while the script runs.
        ScriptPointer::install(*runner, [this](std::string_view name) -> std::optional<vec2> {
            auto it = onScreen.find(name);
            return it == onScreen.end() ? std::nullopt : std::optional<vec2>(it->second);
        });
    }
};

TEST_F(ScriptPointerTest, TapPressesAndReleasesOnTheObjectBeforeTheNextCommand) {
    load("tap StartGame\nkey space down\n");
    engine.runFrames(6);
    ASSERT_GE(log->lines.size(), 2u);
    EXPECT_EQ(log->lines[0], "2 began 100 50");
    EXPECT_EQ(log->lines[1], "3 ended 100 50");
    EXPECT_EQ(log->lines.size(), 2u);
    // The key command comes after the tap, so the key being down shows that the script went on
    // once the finger was lifted.
    EXPECT_TRUE(Input::getKey(Key::Space));
    EXPECT_FALSE(runner->failed()) << runner->failure();
}

TEST_F(ScriptPointerTest, DragMovesBySteps) {
    load("drag Slide 50 -20\n");
    engine.runFrames(20);
    ASSERT_GE(log->lines.size(), 3u);
    EXPECT_EQ(log->lines.front(), "2 began 300 300");
    // The first move covers a tenth of the drag: 300 + 5 and 300 - 2.
    EXPECT_EQ(log->lines[1], "3 moved 305 298");
    // The press shows in frame 2, each step takes a frame, and the end comes one frame after the
    // last step.
    EXPECT_EQ(log->lines.back(), fmt::format("{} ended 350 280", 2 + ScriptPointer::kDragSteps + 1));
    EXPECT_TRUE(runner->finished());
}

TEST_F(ScriptPointerTest, PressHoldsUntilReleaseElsewhere) {
    load("press StartGame\nwait 0.1\nrelease Slide\n");
    engine.runFrames(15);
    EXPECT_EQ(log->lines.front(), "2 began 100 50");
    EXPECT_EQ(log->lines[1], "3 stationary 100 50");
    // Cuts off the frame number, since the exact frame in which the wait ends does not matter
    // here.
    EXPECT_EQ(log->lines.back().substr(log->lines.back().find(' ')), " ended 300 300");
    EXPECT_TRUE(runner->finished());
    EXPECT_FALSE(runner->failed()) << runner->failure();
}

TEST_F(ScriptPointerTest, WaitsForTheObjectToAppearThenTimesOut) {
    load("tap Later\ntap Never\n");
    runner->setPendingTimeout(1);
    // Ten frames are about 0.17 s, well inside the limit of 1 s, so the command is still waiting.
    engine.runFrames(10);
    EXPECT_TRUE(log->lines.empty());
    onScreen["Later"] = vec2(10, 10);
    engine.runFrames(5);
    ASSERT_FALSE(log->lines.empty());
    EXPECT_NE(log->lines[0].find("began 10 10"), std::string::npos);
    // Seventy frames are about 1.17 s, enough for the second tap to run out of time.
    engine.runFrames(70);
    EXPECT_TRUE(runner->failed());
    EXPECT_NE(runner->failure().find("line 2: tap Never: nothing named 'Never' is on screen; timed out"), std::string::npos) << runner->failure();
}

} // namespace
} // namespace zd
