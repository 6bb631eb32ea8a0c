// The SDL back end on SDL's dummy video driver: no display needed, events are pushed
// into SDL's queue as a window system would.
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace zd {
namespace {

// Owns a hidden window of 640 by 480 and builds SDL events for it. The tests push events, step the
// engine once and read the result through Input.
class SdlInputBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The driver is chosen when the video subsystem starts, so the environment variable has to
        // be set before this call.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input test", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        id = SDL_GetWindowID(window);
        // Creating the window can queue events of its own, and these must not mix with the ones a
        // test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Input::system(); // the game brings input up at start
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped at a failed check, and then there may be no
        // window.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // SDL copies the event into its queue, so a local one will do. The call returns 1 when the
    // event was queued and 0 when a filter dropped it.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void key(SDL_Keycode k, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = id;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        push(e);
    }
    // The last parameter names the source device. SDL_TOUCH_MOUSEID marks a mouse event that SDL
    // made from a finger.
    void mouseButton(int x, int y, bool down, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = id;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }

    Engine engine;
    SDL_Window* window = nullptr;
    Uint32 id = 0;
};

TEST_F(SdlInputBackendTest, KeysAndMouseArriveFlippedToBottomLeft) {
    int keyEventsSeen = 0;
    Input::system().addEventListener([&](const SDL_Event& e) { keyEventsSeen += e.type == SDL_KEYDOWN; });
    key(SDLK_w, true);
    key(SDLK_w, true, true); // auto-repeat is not a new press
    mouseButton(10, 20, true);
    engine.step();
    EXPECT_EQ(keyEventsSeen, 2) << "listeners see every raw event";
    EXPECT_TRUE(Input::getKeyDown(Key::W));
    EXPECT_EQ(Input::screenSize(), vec2(640, 480)) << "taken from the window";
    // The window is 480 high, so row 20 from the top becomes 479 - 20 = 459 from the bottom.
    EXPECT_EQ(Input::mousePosition(), vec2(10, 459));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);

    key(SDLK_w, false);
    mouseButton(10, 20, false);
    engine.step();
    EXPECT_TRUE(Input::getKeyUp(Key::W));
    EXPECT_TRUE(Input::getMouseButtonUp(0));
}

TEST_F(SdlInputBackendTest, FingersUseTheirOwnEventsNotTheMouseCopies) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 5;
    f.tfinger.windowID = id;
    // SDL gives finger positions as fractions of the window, from 0 to 1, with y pointing down.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    push(f);
    mouseButton(320, 120, true, SDL_TOUCH_MOUSEID); // SDL's mouse copy of the finger
    engine.step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 5);
    // x is 0.5 * 640 = 320 and y is (1 - 0.25) * 480 = 360. A fraction is flipped over the full
    // height, while a mouse row is flipped over 479.
    EXPECT_EQ(Input::getTouch(0).position, vec2(320, 360));
    // The copy is dropped, or one touch would also count as a left click.
    EXPECT_FALSE(Input::getMouseButton(0));
}

TEST_F(SdlInputBackendTest, FollowsTheWindowWhenItIsResized) {
    SDL_SetWindowSize(window, 800, 600);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    // The event is not given the new size, so the input has to take it from the window itself.
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    push(e);
    engine.step();
    EXPECT_EQ(Input::screenSize(), vec2(800, 600));
}

TEST_F(SdlInputBackendTest, NeverPollsWhenToldNotTo) {
    // Has to be set before the step, as that is where the queue would be read. The pushed key then
    // has no effect on the input.
    Input::system().setPolling(InputSystem::Polling::Never);
    key(SDLK_a, true);
    engine.step();
    EXPECT_FALSE(Input::getKey(Key::A));
}

} // namespace
} // namespace zd
