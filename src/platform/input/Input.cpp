/*
 * Passes static calls on to the current engine's InputSystem. The queries read the state that its
 * last frame update left behind. Most inject calls queue an InputEvent that the next update
 * applies, while injected axes and tilt are stored at once as overrides and picked up by that
 * update.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"

namespace zd {
namespace {

using T = InputEvent::Type;

std::optional<GamepadButton> button(std::string_view name) { return parseGamepadButton(name); }

} // namespace

// Looked up on each call instead of being cached, so it follows whichever engine is current. Even
// a plain query can therefore add the system.
InputSystem& Input::system() {
    Engine& engine = Engine::current();
    if (auto* s = engine.system<InputSystem>()) return *s;
    return *engine.addSystem(std::make_unique<InputSystem>());
}

int Input::touchCount() { return static_cast<int>(system().touches().size()); }

Touch Input::getTouch(int i) {
    const auto& t = system().touches();
    return i >= 0 && i < static_cast<int>(t.size()) ? t[i] : Touch{};
}

vec2 Input::mousePosition() { return system().mousePosition(); }
vec2 Input::mouseScrollDelta() { return system().scrollDelta(); }
bool Input::getMouseButton(int b) { return system().mouseButton(b); }
bool Input::getMouseButtonDown(int b) { return system().mouseButtonDown(b); }
bool Input::getMouseButtonUp(int b) { return system().mouseButtonUp(b); }

bool Input::getKey(Key k) { return system().key(k); }
bool Input::getKeyDown(Key k) { return system().keyDown(k); }
bool Input::getKeyUp(Key k) { return system().keyUp(k); }
bool Input::anyKey() { return system().anyKey(); }
bool Input::anyKeyDown() { return system().anyKeyDown(); }
const std::string& Input::inputString() { return system().inputString(); }

float Input::getAxis(std::string_view name) { return system().axis(name); }
float Input::getAxisRaw(std::string_view name) { return system().axisRaw(name); }

// An unknown name ends here as false without a log message, unlike an unknown axis name.
bool Input::getButton(std::string_view name) {
    auto b = button(name);
    return b && system().padButton(*b);
}
bool Input::getButtonDown(std::string_view name) {
    auto b = button(name);
    return b && system().padButtonDown(*b);
}
bool Input::getButtonUp(std::string_view name) {
    auto b = button(name);
    return b && system().padButtonUp(*b);
}

vec3 Input::acceleration() { return system().acceleration(); }

void Input::setScreenSize(int w, int h) { system().setScreenSize(w, h); }
vec2 Input::screenSize() { return system().screenSize(); }

// The braces fill type, code, position, value and text in that order; fields an event does not use
// are left at zero or empty.
void Input::injectKey(Key k, bool down) {
    system().queue({down ? T::KeyDown : T::KeyUp, static_cast<int>(k), vec2(0), 0, {}});
}

// The position only moves the pointer if the button really changes: pressing a button that is
// already held is ignored, position included.
void Input::injectMouseButton(int b, bool down, vec2 position) {
    system().queue({down ? T::MouseDown : T::MouseUp, b, position, 0, {}});
}

void Input::injectMouseMove(vec2 position) { system().queue({T::MouseMove, 0, position, 0, {}}); }
void Input::injectScroll(vec2 delta) { system().queue({T::Scroll, 0, delta, 0, {}}); }

void Input::injectTouch(int fingerId, TouchPhase phase, vec2 position) {
    // Also the fallback for a phase outside the enum. Stationary is sent as a move, and with an
    // unchanged position such a move leaves the touch's phase as it was.
    T type = T::TouchMoved;
    switch (phase) {
    case TouchPhase::Began: type = T::TouchBegan; break;
    case TouchPhase::Ended: type = T::TouchEnded; break;
    case TouchPhase::Canceled: type = T::TouchCanceled; break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: type = T::TouchMoved; break;
    }
    system().queue({type, fingerId, position, 0, {}});
}

// The text is copied because the event waits in the queue after the caller's view may have ended.
void Input::injectText(std::string_view utf8) { system().queue({T::Text, 0, vec2(0), 0, std::string(utf8)}); }

void Input::injectGamepadButton(GamepadButton b, bool down) {
    system().queue({down ? T::PadButtonDown : T::PadButtonUp, static_cast<int>(b), vec2(0), 0, {}});
}

// Takes the same path as any queued axis event, so the value stays until another event for that
// axis replaces it.
void Input::injectGamepadAxis(GamepadAxis a, float value) {
    system().queue({T::PadAxis, static_cast<int>(a), vec2(0), value, {}});
}

// Does not go through the queue. The stored value competes with the gamepad in updateAxes, where
// the one further from zero wins.
void Input::injectAxis(std::string_view name, float value) { system().setInjectedAxis(name, value); }
void Input::clearInjectedAxis(std::string_view name) { system().clearInjectedAxis(name); }
void Input::injectAcceleration(std::optional<vec3> a) { system().setInjectedAcceleration(a); }

} // namespace zd
