/*
 * Drains SDL's event queue on each poll, shows every raw event to the listeners and then turns it
 * into at most one InputEvent queued on the InputSystem. Translation looks at the event twice:
 * first to bring the window sizes up to date, then to build the event, because pointer positions
 * are converted with those sizes. Codes without a counterpart in the game's enums are dropped on
 * the way. Controllers are opened and closed by the same event stream, and the map of open pads is
 * what the destructor closes.
 */
#include "platform/input/SdlInputBackend.h"

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

#include <SDL.h>

namespace zd {
namespace {

using T = InputEvent::Type;

// Goes by keycode, which follows the keyboard layout, not by physical position. Letters, digits
// and F1 to F12 map by offset, so Key must keep each of these runs consecutive and in order:
// SDLK_c is 2 past SDLK_a and gives Key::A + 2. A key not listed gives Key::None, which translate
// drops.
Key fromKeycode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    default: return Key::None;
    }
}

// SDL numbers middle 2 and right 3, while here right is 1 and middle 2, so subtracting one would
// swap them. An unknown button gives -1 and its event is dropped.
int fromMouseButton(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}

// Our gamepad enums follow SDL's order, so the codes carry over as they are.
static_assert(SDL_CONTROLLER_BUTTON_A == static_cast<int>(GamepadButton::A));
// Values further along the enums are checked too, so an enumerator inserted ahead of them breaks
// the build instead of shifting codes silently.
static_assert(SDL_CONTROLLER_BUTTON_START == static_cast<int>(GamepadButton::Start));
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == static_cast<int>(GamepadButton::DPadRight));
static_assert(SDL_CONTROLLER_AXIS_LEFTX == static_cast<int>(GamepadAxis::LeftX));
static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(GamepadAxis::RightTrigger));

// SDL may report codes beyond the game's enum; those become -1 and translate drops them. The
// argument is unsigned, so only the upper bound needs a test.
int fromPadButton(Uint8 b) { return b < kGamepadButtonCount ? b : -1; }
int fromPadAxis(Uint8 a) { return a < kGamepadAxisCount ? a : -1; }

} // namespace

// The pads are closed while their subsystem is still up. It is quit only if it was initialised
// here, since SDL counts initialisations per subsystem.
SdlInputBackend::~SdlInputBackend() {
    for (auto& [id, pad] : _pads) SDL_GameControllerClose(pad);
    if (_padsInited) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Runs on every poll but initialises once. A failure clears the flag again, so the next poll makes
// another attempt.
void SdlInputBackend::ensureControllers() {
    if (_padsInited) return;
    _padsInited = true;
    // Pads already plugged in arrive as device-added events after this.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::warning("Input: no game controller support: {}", SDL_GetError());
        _padsInited = false;
    }
}

void SdlInputBackend::poll(InputSystem& input) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    ensureControllers();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Listeners come first and also see what translate discards, such as key repeats and mouse
        // events made from touches.
        input.dispatchToListeners(e);
        translate(input, e);
    }
}

// Queries a window only when it differs from the last one or when forced. An id of 0 means the
// event has no window, and an id SDL no longer knows leaves the previous window and sizes in
// place.
void SdlInputBackend::syncWindow(InputSystem& input, unsigned windowId, bool force) {
    if (windowId == 0 || (windowId == _windowId && !force)) return;
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) return;
    _windowId = windowId;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetWindowSizeInPixels(w, &pw, &ph);
    SDL_GetWindowSize(w, &ww, &wh);
    // A size of zero is not passed on, so the last usable one stays. Pixels and window units are
    // kept apart because they differ on high-density displays.
    if (pw > 0 && ph > 0) input.setScreenSize(pw, ph);
    if (ww > 0 && wh > 0) input.setWindowSize(ww, wh);
}

void SdlInputBackend::translate(InputSystem& input, const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION: syncWindow(input, e.motion.windowID, false); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: syncWindow(input, e.button.windowID, false); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: syncWindow(input, e.tfinger.windowID, false); break;
    // A resize keeps the same window id, so it has to force the query; other window events only
    // switch to a different window.
    case SDL_WINDOWEVENT: syncWindow(input, e.window.windowID, e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED); break;
    default: break;
    }
    InputEvent out;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key makes SDL repeat the key-down; only the first press counts.
        if (e.key.repeat) return;
        const Key k = fromKeycode(e.key.keysym.sym);
        if (k == Key::None) return;
        out.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
        out.code = static_cast<int>(k);
        break;
    }
    // Typed text comes in its own event, beside the KeyDown of the key that produced it.
    case SDL_TEXTINPUT:
        out.type = T::Text;
        out.text = e.text.text;
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return; // fingers arrive on their own
        out.type = T::MouseMove;
        out.position = input.fromWindow(vec2(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Without this a tap would arrive both as a touch and as a click.
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
        out.code = fromMouseButton(e.button.button);
        if (out.code < 0) return;
        out.position = input.fromWindow(vec2(e.button.x, e.button.y));
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        out.type = T::Scroll;
        // For scrolling, position carries the amount scrolled, not a place on the screen. The
        // precise values keep the fractions that touchpads send.
        out.position = vec2(e.wheel.preciseX, e.wheel.preciseY);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        out.type = e.type == SDL_FINGERDOWN ? T::TouchBegan : e.type == SDL_FINGERUP ? T::TouchEnded : T::TouchMoved;
        out.code = static_cast<int>(e.tfinger.fingerId);
        // Finger coordinates are 0..1 of the window, top-left origin.
        const vec2 size = input.screenSize();
        // Scaling by the drawable size gives pixels, and 1 - y flips the origin to the bottom. On
        // a 1000 by 600 screen, a finger at (0.25, 0.1) lands at (250, 540).
        out.position = vec2(e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // In an added event, which is a device index; in a removed event it is the instance id.
        // The map is therefore keyed by the instance id asked for here, or the removal could not
        // find the pad.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            _pads[id] = pad;
            log::info("Input: game controller '{}' connected", SDL_GameControllerName(pad));
        }
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = _pads.find(e.cdevice.which); it != _pads.end()) {
            SDL_GameControllerClose(it->second);
            _pads.erase(it);
        }
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // The pad's id is not carried over, so buttons and axes of all open pads arrive alike.
        out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? T::PadButtonDown : T::PadButtonUp;
        out.code = fromPadButton(e.cbutton.button);
        if (out.code < 0) return;
        break;
    case SDL_CONTROLLERAXISMOTION:
        out.type = T::PadAxis;
        out.code = fromPadAxis(e.caxis.axis);
        if (out.code < 0) return;
        // Full deflection of 32767 gives 1.0, and the raw minimum of -32768 comes out a hair below
        // -1. No dead zone is applied here.
        out.value = e.caxis.value / 32767.0f;
        break;
    case SDL_WINDOWEVENT:
        // Acts on the InputSystem directly, without queueing anything; later events in the queue
        // are still translated.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.reset();
        return;
    default:
        return;
    }
    // Device events of this frame are applied in this frame: they go behind the injected ones.
    input.queue(std::move(out));
}

} // namespace zd
