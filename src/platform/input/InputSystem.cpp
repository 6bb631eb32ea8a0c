/*
 * Turns queued input events into the per-frame state that game code reads. Each earlyUpdate clears
 * the last frame's edges, polls the back end if polling is automatic, applies the queue in order,
 * and then derives axes, tilt and the visible touches from the result. A button or finger can go
 * down or up only once a frame; an event that comes too soon goes back into the queue along with
 * the later ones of its slot. Thus a quick tap is still seen as a press on one frame and a release
 * on the next.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/SdlInputBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zd {
namespace {

using T = InputEvent::Type;

AxisBinding keyAxis(std::string name, std::vector<Key> positive, std::vector<Key> negative, GamepadAxis pad,
                    bool invertPad) {
    AxisBinding b;
    b.name = std::move(name);
    b.positive = std::move(positive);
    b.negative = std::move(negative);
    b.padAxis = pad;
    b.invertPad = invertPad;
    return b;
}

AxisBinding triggerAxis(std::string name, GamepadAxis a) {
    AxisBinding b;
    b.name = std::move(name);
    b.padAxis = a;
    // padValue treats anything below this as zero: a trigger at 0.04 reads 0, one at 0.06 reads
    // 0.06.
    b.deadZone = 0.05f;
    return b;
}

// Events that change the same key, button or finger share a slot; a slot changes once a frame.
std::pair<int, int> slotOf(const InputEvent& e) {
    switch (e.type) {
    case T::KeyDown: case T::KeyUp: return {0, e.code};
    case T::MouseDown: case T::MouseUp: return {1, e.code};
    case T::TouchBegan: case T::TouchMoved: case T::TouchEnded: case T::TouchCanceled: return {2, e.code};
    case T::PadButtonDown: case T::PadButtonUp: return {3, e.code};
    // Mouse moves, scrolling, stick values and text add up or overwrite within a frame, so they
    // have no slot and are never held back.
    default: return {-1, 0};
    }
}

// Ignored events are used up just like Changed ones; only Deferred keeps an event in the queue.
enum class ButtonChange { Changed, Ignored, Deferred };

// Keys, mouse and pad buttons: one change a frame, so a press and its release in the
// same frame are seen on two frames; repeats and stray releases change nothing.
template <size_t N>
ButtonChange applyButton(std::bitset<N>& held, std::bitset<N>& down, std::bitset<N>& up, int code, bool press) {
    if (code < 0 || code >= static_cast<int>(N)) return ButtonChange::Ignored;
    const size_t i = static_cast<size_t>(code);
    // Tested before the held state, so a second event for the same button waits even if it turns
    // out to be a repeat; the next frame decides that.
    if (down.test(i) || up.test(i)) return ButtonChange::Deferred;
    if (held.test(i) == press) return ButtonChange::Ignored;
    held.set(i, press);
    (press ? down : up).set(i);
    return ButtonChange::Changed;
}

} // namespace

InputSystem::InputSystem() : _backend(std::make_unique<SdlInputBackend>()) {
    _axes.emplace_back(keyAxis("Horizontal", {Key::Right, Key::D}, {Key::Left, Key::A}, GamepadAxis::LeftX, false));
    // Sticks report down as positive.
    _axes.emplace_back(keyAxis("Vertical", {Key::Up, Key::W}, {Key::Down, Key::S}, GamepadAxis::LeftY, true));
    _axes.emplace_back(triggerAxis("LeftTrigger", GamepadAxis::LeftTrigger));
    _axes.emplace_back(triggerAxis("RightTrigger", GamepadAxis::RightTrigger));
}

InputSystem::~InputSystem() = default;

void InputSystem::queue(InputEvent e) { _pending.push_back(std::move(e)); }

int InputSystem::addEventListener(EventListener listener) {
    // Ids count up and are not handed out again after a removal.
    const int id = _nextListener++;
    _listeners.emplace(id, std::move(listener));
    return id;
}

void InputSystem::removeEventListener(int id) { _listeners.erase(id); }

void InputSystem::dispatchToListeners(const SDL_Event& e) {
    // Copy: a listener may add or remove listeners.
    auto listeners = _listeners;
    // Since this walks the copy, a listener removed by an earlier one still gets this event, and
    // one just added waits for the next.
    for (auto& [id, fn] : listeners) fn(e);
}

// Sizes are kept at 1 or more, because fromWindow divides by the window size and a window can
// report zero.
void InputSystem::setScreenSize(int w, int h) { _screen = vec2(std::max(1, w), std::max(1, h)); }
void InputSystem::setWindowSize(int w, int h) { _window = vec2(std::max(1, w), std::max(1, h)); }

// Converts window points, y down from the top, to screen pixels, y up from the bottom. With a
// 400x300 window and an 800x600 screen, (100, 50) scales to (200, 100) and becomes (200, 499).
// Until a window size is set, the scale is 1.
vec2 InputSystem::fromWindow(vec2 p) const {
    const vec2 scale = _window ? _screen / *_window : vec2(1);
    const vec2 px = p * scale;
    return {px.x, _screen.y - 1 - px.y};
}

void InputSystem::earlyUpdate() {
    beginFrame();
    // Polled before the queue is taken, so events queued by the poll are applied in this same
    // frame.
    if (_polling == Polling::Auto) _backend->poll(*this);

    std::vector<InputEvent> events;
    // Swapped out so that held-back events can go into _pending while this loop runs.
    events.swap(_pending);
    std::set<std::pair<int, int>> deferredSlots;
    for (auto& e : events) {
        const auto slot = slotOf(e);
        const bool blocked = slot.first >= 0 && deferredSlots.count(slot);
        // Once one event of a slot waits, the later ones must wait too, or they would overtake it.
        // Press, release and press of one key in a single batch thus take effect on three
        // successive frames.
        if (blocked || !apply(e)) {
            deferredSlots.insert(slot);
            _pending.push_back(std::move(e));
        }
    }

    // Without an engine no time passes, and the tilt from the keys stays where it is.
    const float dt = Engine::exists() ? Engine::current().time().unscaledDeltaTime : 0.0f;
    updateAxes(dt);
    updateTilt(dt);
    buildVisibleTouches();
}

// Clears what lasts a single frame. Held keys and buttons, stick values and the mouse position
// carry over.
void InputSystem::beginFrame() {
    _keysDown.reset();
    _keysUp.reset();
    _mouseDown.reset();
    _mouseUp.reset();
    _padDown.reset();
    _padUp.reset();
    _text.clear();
    _mouseDelta = vec2(0);
    _scroll = vec2(0);
    _changedThisFrame.clear();

    // Finished touches stay visible for the frame in which they ended and go here. This has to
    // come before the loop below, which would turn them back into resting fingers.
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = vec2(0);
    }
    if (_mouseTouch) {
        if (_mouseTouch->phase == TouchPhase::Ended || _mouseTouch->phase == TouchPhase::Canceled) {
            _mouseTouch.reset();
        } else {
            _mouseTouch->phase = TouchPhase::Stationary;
            _mouseTouch->deltaPosition = vec2(0);
        }
    }
}

bool InputSystem::touchedThisFrame(int fingerId) const { return _changedThisFrame.count(fingerId) > 0; }

// Returns false only if the event must wait for a later frame. Events that are dropped as
// meaningless return true, or they would stay in the queue.
bool InputSystem::apply(const InputEvent& e) {
    switch (e.type) {
    case T::KeyDown:
    case T::KeyUp:
        if (e.code <= 0) return true;
        return applyButton(_keys, _keysDown, _keysUp, e.code, e.type == T::KeyDown) != ButtonChange::Deferred;
    case T::MouseDown:
    case T::MouseUp: {
        const ButtonChange change = applyButton(_mouse, _mouseDown, _mouseUp, e.code, e.type == T::MouseDown);
        // A deferred event must not touch the pointer yet, as it will be applied again later.
        if (change == ButtonChange::Changed) {
            _mouseDelta += e.position - _mousePos;
            _mousePos = e.position;
            // Only button 0 acts as a finger.
            if (e.code == 0) applyMouseTouch(e);
        }
        return change != ButtonChange::Deferred;
    }
    case T::MouseMove:
        // Deltas add up over the frame: moves from x 10 to 15 and then to 12 leave 5 - 3 = 2.
        _mouseDelta += e.position - _mousePos;
        _mousePos = e.position;
        applyMouseTouch(e);
        return true;
    case T::Scroll:
        _scroll += e.position;
        return true;
    case T::TouchBegan:
    case T::TouchEnded:
    case T::TouchCanceled:
        // A finger that already began or ended this frame waits, so that each phase is visible for
        // a frame.
        if (touchedThisFrame(e.code)) return false;
        applyTouch(e);
        return true;
    case T::TouchMoved: {
        // A move may join the frame in which its finger began, but not the one in which it ended,
        // since it would shift a finished touch.
        auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == e.code; });
        if (it != _touches.end() && (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled))
            return false;
        applyTouch(e);
        return true;
    }
    case T::PadButtonDown:
    case T::PadButtonUp:
        return applyButton(_pad, _padDown, _padUp, e.code, e.type == T::PadButtonDown) != ButtonChange::Deferred;
    case T::PadAxis:
        if (e.code >= 0 && e.code < kGamepadAxisCount) _padAxes[e.code] = std::clamp(e.value, -1.0f, 1.0f);
        return true;
    case T::Text:
        _text += e.text;
        return true;
    }
    return true;
}

void InputSystem::applyTouch(const InputEvent& e) {
    auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == e.code; });
    if (e.type == T::TouchBegan) {
        if (it != _touches.end()) {
            // A finger we think is down began again: the release was lost; treat as a move.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            return;
        }
        _touches.push_back(Touch{e.code, e.position, vec2(0), TouchPhase::Began});
        _changedThisFrame.insert(e.code);
        return;
    }
    if (it == _touches.end()) return; // a move or release of a finger we never saw go down
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    if (e.type == T::TouchMoved) {
        // A finger that went down this frame stays Began even if it has moved, so game code cannot
        // miss the start; deltaPosition still tells of the movement.
        if (it->phase != TouchPhase::Began && it->deltaPosition != vec2(0)) it->phase = TouchPhase::Moved;
        return;
    }
    it->phase = e.type == T::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
    _changedThisFrame.insert(e.code);
}

void InputSystem::applyMouseTouch(const InputEvent& e) {
    if (e.type == T::MouseDown) {
        _mouseTouch = Touch{0, e.position, vec2(0), TouchPhase::Began};
        return;
    }
    // With the button up there is no mouse touch, so plain pointer moves stop here. An ended touch
    // lingers until the next beginFrame and must keep its final position.
    if (!_mouseTouch || _mouseTouch->phase == TouchPhase::Ended) return;
    _mouseTouch->deltaPosition += e.position - _mouseTouch->position;
    _mouseTouch->position = e.position;
    if (e.type == T::MouseUp) {
        _mouseTouch->phase = TouchPhase::Ended;
    } else if (_mouseTouch->phase != TouchPhase::Began && _mouseTouch->deltaPosition != vec2(0)) {
        _mouseTouch->phase = TouchPhase::Moved;
    }
}

void InputSystem::buildVisibleTouches() {
    // The mouse stands in as a finger only while there are no real touches.
    _visible = _touches;
    if (_visible.empty() && _mouseTouch) _visible.push_back(*_mouseTouch);
}

// ---- axes ----

void InputSystem::addAxis(AxisBinding binding) {
    // A binding with a known name replaces the old axis in its place, and the new axis does not
    // carry over the old one's value.
    for (auto& a : _axes)
        if (a.binding().name == binding.name) {
            a = VirtualAxis(std::move(binding));
            return;
        }
    _axes.emplace_back(std::move(binding));
}

bool InputSystem::hasAxis(std::string_view name) const {
    return std::any_of(_axes.begin(), _axes.end(), [&](const VirtualAxis& a) { return a.binding().name == name; });
}

float InputSystem::axis(std::string_view name) const {
    // Names must match exactly, case included. The value is the one from the last updateAxes, so
    // it does not change within a frame.
    for (auto& a : _axes)
        if (a.binding().name == name) return a.value();
    log::warning("Input: unknown axis '{}'", name);
    return 0;
}

float InputSystem::axisRaw(std::string_view name) const {
    for (auto& a : _axes)
        if (a.binding().name == name) return a.raw();
    log::warning("Input: unknown axis '{}'", name);
    return 0;
}

void InputSystem::setInjectedAxis(std::string_view name, float value) {
    // An unknown name is stored all the same, and takes effect if an axis of that name is added
    // later.
    if (!hasAxis(name)) log::warning("Input: injecting unknown axis '{}'", name);
    _injectedAxes.insert_or_assign(std::string(name), std::clamp(value, -1.0f, 1.0f));
}

void InputSystem::clearInjectedAxis(std::string_view name) {
    if (auto it = _injectedAxes.find(name); it != _injectedAxes.end()) _injectedAxes.erase(it);
}

float InputSystem::padValue(const AxisBinding& b) const {
    if (!b.padAxis) return 0;
    float v = padAxis(*b.padAxis);
    // The dead zone cuts small values off without rescaling the rest.
    if (std::fabs(v) < b.deadZone) return 0;
    return b.invertPad ? -v : v;
}

void InputSystem::updateAxes(float dt) {
    auto anyHeld = [&](const std::vector<Key>& keys) {
        return std::any_of(keys.begin(), keys.end(), [&](Key k) { return key(k); });
    };
    for (auto& a : _axes) {
        const auto& b = a.binding();
        // Opposite keys cancel out: with both held, 1 - 1 = 0.
        const float target = (anyHeld(b.positive) ? 1.0f : 0.0f) - (anyHeld(b.negative) ? 1.0f : 0.0f);
        float other = padValue(b);
        // The value further from zero wins, and a tie goes to the pad. A pad at 0.3 loses to an
        // injected -0.5, while an injected 0 cannot hold back a moving stick.
        if (auto it = _injectedAxes.find(b.name); it != _injectedAxes.end() && std::fabs(it->second) > std::fabs(other))
            other = it->second;
        a.update(target, other, dt);
    }
}

void InputSystem::updateTilt(float dt) {
    if (_injectedTilt) {
        // _tiltKeys is left as it is, so the lean from the keys resumes from there once the
        // override ends.
        _acceleration = *_injectedTilt;
        return;
    }
    // Q/E lean the "phone" left and right; the right stick leans it both ways.
    const float keyTarget = (key(Key::E) ? 1.0f : 0.0f) - (key(Key::Q) ? 1.0f : 0.0f);
    // The lean changes by 2 per second: upright to full takes half a second, one side to the other
    // a full second.
    _tiltKeys = moveTowards(_tiltKeys, keyTarget, 2.0f * dt);
    float x = _tiltKeys;
    const float stickX = padAxis(GamepadAxis::RightX);
    // The stick takes over only past its dead zone and when it leans further than the keys do.
    if (std::fabs(stickX) > 0.15f && std::fabs(stickX) > std::fabs(x)) x = stickX;
    const float stickY = padAxis(GamepadAxis::RightY);
    const float y = std::fabs(stickY) > 0.15f ? -stickY : 0.0f;
    // z completes a vector of length 1: x = 0.6 and y = 0 give z = -0.8. The cap matters in the
    // corners, where x = y = 1 would sum to 2 and put a negative number under the root.
    const float lean = std::min(1.0f, x * x + y * y);
    _acceleration = vec3(x, y, -std::sqrt(1.0f - lean));
}

// Lets go of everything held, queued or injected. Axis bindings, listeners, screen sizes and the
// mouse position stay, and axis values and acceleration keep their last state until the next
// update.
void InputSystem::reset() {
    _pending.clear();
    _keys.reset();
    _mouse.reset();
    _pad.reset();
    for (float& v : _padAxes) v = 0;
    _touches.clear();
    _mouseTouch.reset();
    _visible.clear();
    _injectedAxes.clear();
    _injectedTilt.reset();
    _tiltKeys = 0;
    // Clears the remaining per-frame edges, text and deltas.
    beginFrame();
}

} // namespace zd
