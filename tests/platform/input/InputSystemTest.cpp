/*
 * Injects keys, mouse, touches, sticks, text and tilt, steps the engine, and checks what the
 * static Input calls report. An injection is held back until the next engine frame, so the tests
 * inject first, then run a frame, then read. Edges such as a key going down, and one-shot values
 * such as text and scroll, last a single frame, while held state stays until it is released. The
 * input system belongs to the engine in the fixture, so each test starts with nothing held.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

class InputTest : public ::testing::Test {
protected:
    // Declared before input because members are built in order, and the system bound below belongs
    // to this engine.
    Engine engine;
    InputSystem& input = Input::system();
    // Frame length used in the expected axis values. A ramp of 3 per second moves an axis by 3 /
    // 60 = 0.05 in one frame.
    const float dt = 1.0f / 60.0f;

    // Applies what was injected since the last frame and retires the edges of that frame.
    void frame() { engine.step(); }
    // A touch that ends shows as Ended for one frame and is gone the next.
    void expectEndedThenGone() {
        // The caller has already injected the end, and this frame makes it visible.
        frame();
        // The ended touch still counts for this frame, which is what lets game code read its last
        // position.
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
        frame();
        EXPECT_EQ(Input::touchCount(), 0);
    }
};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    Input::injectKey(Key::W, true);
    EXPECT_FALSE(Input::getKey(Key::W)) << "injection waits for the next frame";
    frame();
    EXPECT_TRUE(Input::getKey(Key::W));
    EXPECT_TRUE(Input::getKeyDown(Key::W));
    frame();
    EXPECT_TRUE(Input::getKey(Key::W));
    EXPECT_FALSE(Input::getKeyDown(Key::W));
    Input::injectKey(Key::W, false);
    frame();
    EXPECT_FALSE(Input::getKey(Key::W));
    EXPECT_TRUE(Input::getKeyUp(Key::W));
    frame();
    EXPECT_FALSE(Input::getKeyUp(Key::W));
}

// Down and up of the same button cannot share a frame, or the press would be lost to code that
// reads state once per frame. The release is carried over to the second frame, for keys and mouse
// buttons alike.
TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOnTwoFrames) {
    Input::injectKey(Key::Space, true);
    Input::injectKey(Key::Space, false);
    Input::injectMouseButton(0, true, {10, 10});
    Input::injectMouseButton(0, false, {10, 10});
    frame();
    EXPECT_TRUE(Input::getKeyDown(Key::Space));
    EXPECT_FALSE(Input::getKeyUp(Key::Space));
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    frame();
    EXPECT_TRUE(Input::getKeyUp(Key::Space));
    EXPECT_FALSE(Input::getKey(Key::Space));
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
}

TEST_F(InputTest, TouchGoesThroughItsPhases) {
    Input::injectTouch(3, TouchPhase::Began, {100, 200});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 3);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).position, vec2(100, 200));

    // With no new event a held finger turns Stationary by itself.
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);

    Input::injectTouch(3, TouchPhase::Moved, {110, 195});
    Input::injectTouch(3, TouchPhase::Moved, {130, 190});
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    // The delta runs from the position of the last frame to the newest one: (130, 190) - (100,
    // 200) = (30, -10), the sum of (10, -5) and (20, -5).
    EXPECT_EQ(Input::getTouch(0).deltaPosition, vec2(30, -10)) << "moves of one frame add up";

    frame();
    // The delta belongs to one frame, so a finger that rests must not go on reporting the old
    // movement.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, vec2(0));

    Input::injectTouch(3, TouchPhase::Ended, {130, 190});
    expectEndedThenGone();
}

// Three events of one finger arrive together but are spread over three frames: Began, Ended, then
// the second Began. Merging them would hide a tap or join two presses into one.
TEST_F(InputTest, TapInOneFrameShowsBeganThenEnded) {
    Input::injectTouch(0, TouchPhase::Began, {5, 5});
    Input::injectTouch(0, TouchPhase::Ended, {5, 5});
    Input::injectTouch(0, TouchPhase::Began, {50, 50});
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    frame();
    ASSERT_EQ(Input::touchCount(), 1) << "the second press comes after the first is gone";
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).position, vec2(50, 50));
}

TEST_F(InputTest, TwoFingersAreTrackedApart) {
    Input::injectTouch(1, TouchPhase::Began, {0, 0});
    Input::injectTouch(2, TouchPhase::Began, {300, 300});
    frame();
    Input::injectTouch(2, TouchPhase::Moved, {310, 300});
    // Finger 2 moves before finger 1 ends, yet the indices below still follow the order in which
    // the fingers came down.
    Input::injectTouch(1, TouchPhase::Ended, {0, 0});
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Moved);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // Once the ended finger is gone, the remaining one moves from index 1 to index 0. An index is
    // therefore good for one frame, and fingerId is what identifies a finger over time.
    EXPECT_EQ(Input::getTouch(0).fingerId, 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, MouseStandsInAsFingerZeroOnlyWithoutFingers) {
    Input::injectMouseButton(0, true, {40, 60});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), vec2(40, 60));

    Input::injectMouseMove({45, 70});
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    // The button press set the position to (40, 60), so the move to (45, 70) gives (5, 10).
    EXPECT_EQ(Input::getTouch(0).deltaPosition, vec2(5, 10));

    Input::injectTouch(7, TouchPhase::Began, {500, 500});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 7) << "a real finger hides the mouse";

    Input::injectTouch(7, TouchPhase::Ended, {500, 500});
    frame();
    // The first frame shows finger 7 as Ended, and the second drops it. The held mouse then stands
    // in again, so its release can end a touch below.
    frame();
    Input::injectMouseButton(0, false, {45, 70});
    expectEndedThenGone();
}

TEST_F(InputTest, RightButtonIsNotATouch) {
    Input::injectMouseButton(1, true, {1, 1});
    frame();
    EXPECT_TRUE(Input::getMouseButton(1));
    EXPECT_EQ(Input::touchCount(), 0);
}

// Window y grows downwards and input y grows upwards, so with a height of 600 row 0 becomes 599
// and row 599 becomes 0.
TEST_F(InputTest, WindowPointsFlipToBottomLeftOrigin) {
    input.setScreenSize(800, 600);
    EXPECT_EQ(input.fromWindow({0, 0}), vec2(0, 599));
    EXPECT_EQ(input.fromWindow({799, 599}), vec2(799, 0));
    // High-DPI: the window is half the drawable.
    input.setWindowSize(400, 300);
    // Points are scaled from window to drawable size before the flip: x is 200 * 800 / 400 = 400,
    // and y 0 still lands on the top row, 599.
    EXPECT_EQ(input.fromWindow({200, 0}), vec2(400, 599));
}

TEST_F(InputTest, KeyAxisRampsAtSensitivityAndFallsAtGravity) {
    Input::injectKey(Key::D, true);
    frame();
    // The raw axis jumps to its full value at once, and the smoothed one below climbs over several
    // frames.
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 1);
    EXPECT_NEAR(Input::getAxis("Horizontal"), 3 * dt, 1e-5);
    // Without the clamp, 31 frames at 0.05 each would give 1.55.
    engine.runFrames(30);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1) << "clamped at full";

    // The opposite key snaps through zero rather than gliding across it.
    Input::injectKey(Key::D, false);
    Input::injectKey(Key::Left, true);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), -1);
    // The axis stood at 1, so reaching -0.05 in one frame means it dropped to zero first and then
    // took one step the other way.
    EXPECT_NEAR(Input::getAxis("Horizontal"), -3 * dt, 1e-5);

    Input::injectKey(Key::Left, false);
    // The axis is only 0.05 from zero, and the fall must stop there without overshooting to the
    // other side.
    engine.runFrames(5);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 0);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0) << "gravity brings it back";
}

TEST_F(InputTest, OppositeKeysCancel) {
    Input::injectKey(Key::W, true);
    Input::injectKey(Key::S, true);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Vertical"), 0);
}

TEST_F(InputTest, StickAndInjectedValuesAreTakenAsTheyAre) {
    // A stick is analogue already, so its value skips the ramp: 0.6 is there in full after one
    // frame, in the smoothed and the raw axis.
    Input::injectGamepadAxis(GamepadAxis::LeftX, 0.6f);
    Input::injectGamepadAxis(GamepadAxis::LeftY, -0.5f); // stick pushed up
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.6f);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 0.6f);
    // The stick's y axis points down, so its sign is turned to make up positive, as it is for the
    // keys.
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0.5f);

    Input::injectGamepadAxis(GamepadAxis::LeftX, 0.1f); // inside the dead zone
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0);

    // An injected axis value stands until it is cleared. After that the axis follows the devices
    // again, here a stick resting in the dead zone, hence 0.
    Input::injectAxis("Horizontal", -0.25f);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), -0.25f);
    Input::clearInjectedAxis("Horizontal");
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0);
}

TEST_F(InputTest, UnknownAxisWarnsAndReadsZero) {
    // The capture has to exist before the read that logs the warning.
    LogCapture log;
    EXPECT_EQ(Input::getAxis("Steer"), 0);
    EXPECT_TRUE(log.contains("Steer", LogLevel::Warning));
}

TEST_F(InputTest, GamepadButtonsByName) {
    Input::injectGamepadButton(GamepadButton::Start, true);
    frame();
    EXPECT_TRUE(Input::getButton("Start"));
    // Button names are matched without regard to case, and an unknown name reads as not pressed.
    EXPECT_TRUE(Input::getButtonDown("start"));
    EXPECT_FALSE(Input::getButton("A"));
    EXPECT_FALSE(Input::getButton("NoSuchButton"));
}

TEST_F(InputTest, TiltFromKeysStaysAUnitGravity) {
    // With no tilt the device lies flat, so gravity points straight along -z.
    EXPECT_EQ(Input::acceleration(), vec3(0, 0, -1));
    Input::injectKey(Key::Q, true);
    // One second of holding the key is enough to reach the full tilt, where all of gravity lies on
    // x.
    engine.runFrames(60);
    const vec3 a = Input::acceleration();
    EXPECT_FLOAT_EQ(a.x, -1);
    // The vector is turned and not just shifted along x, so its length stays 1 at the end and,
    // below, halfway back.
    EXPECT_NEAR(glm::length(a), 1, 1e-5);

    Input::injectKey(Key::Q, false);
    engine.runFrames(15);
    EXPECT_GT(Input::acceleration().x, -1);
    EXPECT_LT(Input::acceleration().x, 0) << "the device levels out gradually";
    EXPECT_NEAR(glm::length(Input::acceleration()), 1, 1e-5);

    Input::injectAcceleration(vec3(0.3f, 0.1f, -0.9f));
    frame();
    // An injected vector is passed through as given and not normalised; its length is about 0.95.
    EXPECT_EQ(Input::acceleration(), vec3(0.3f, 0.1f, -0.9f));
}

TEST_F(InputTest, TextAndScrollLastOneFrame) {
    // The first letter takes more than one byte in UTF-8, so this also checks that text is not cut
    // into bytes or mapped to keys.
    Input::injectText("é1");
    Input::injectScroll({0, 2});
    frame();
    EXPECT_EQ(Input::inputString(), "é1");
    EXPECT_EQ(Input::mouseScrollDelta(), vec2(0, 2));
    frame();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::mouseScrollDelta(), vec2(0));
}

TEST_F(InputTest, ResetReleasesEverything) {
    Input::injectKey(Key::A, true);
    Input::injectTouch(1, TouchPhase::Began, {1, 1});
    frame();
    input.reset();
    // The frame after the reset shows that neither the held key nor the touch comes back.
    frame();
    EXPECT_FALSE(Input::getKey(Key::A));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, OneSystemPerEngine) {
    EXPECT_EQ(&Input::system(), &input);
    // The static access and the engine's own lookup must give the same object, or injected events
    // would go to a system that nobody reads.
    EXPECT_EQ(engine.system<InputSystem>(), &input);
}

} // namespace
} // namespace zd
