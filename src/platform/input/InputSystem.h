// The input state of one frame: keys, mouse, touches, named axes, gamepad and tilt.
// Device events (SDL, when a window is up) and injected ones are queued and applied in
// earlyUpdate, so everything the frame's components read is stable for that frame.
// `Input` is the static view of it that game code uses.
#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/input/GamepadButton.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"
#include "platform/input/VirtualAxis.h"

#include <bitset>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

union SDL_Event;

namespace zd {

class SdlInputBackend;

class InputSystem final : public EngineSystem {
public:
    using EventListener = std::function<void(const SDL_Event&)>;
    enum class Polling { Auto, Never };

    InputSystem();
    ~InputSystem() override;

    void earlyUpdate() override;

    /// Applied at the start of the next frame, in order.
    void queue(InputEvent e);
    /// Sees every device event before it is translated (window resize, close, F11).
    int addEventListener(EventListener listener);
    void removeEventListener(int id);
    /// Auto: poll SDL while its video subsystem is up; Never: injected events only.
    void setPolling(Polling p) { _polling = p; }

    // Screen: the drawable in pixels; the window size when it differs (high-DPI).
    void setScreenSize(int w, int h);
    void setWindowSize(int w, int h);
    vec2 screenSize() const { return _screen; }
    /// A window point (top-left origin, y down, window units) as screen pixels, bottom-left origin.
    vec2 fromWindow(vec2 p) const;

    bool key(Key k) const { return valid(k) && _keys.test(index(k)); }
    bool keyDown(Key k) const { return valid(k) && _keysDown.test(index(k)); }
    bool keyUp(Key k) const { return valid(k) && _keysUp.test(index(k)); }
    bool anyKey() const { return _keys.any() || _mouse.any(); }
    bool anyKeyDown() const { return _keysDown.any() || _mouseDown.any(); }
    /// A real (or injected) finger is on the screen; the mouse standing in for one does not count.
    bool fingerDown() const { return !_touches.empty(); }
    /// A keyboard key or gamepad button went down this frame, or a stick is pushed.
    bool keyboardOrPadUsed() const {
        if (_keysDown.any() || _padDown.any()) return true;
        for (float a : _padAxes)
            if (a > 0.5f || a < -0.5f) return true;
        return false;
    }
    const std::string& inputString() const { return _text; }

    vec2 mousePosition() const { return _mousePos; }
    vec2 mouseDelta() const { return _mouseDelta; }
    vec2 scrollDelta() const { return _scroll; }
    bool mouseButton(int i) const { return i >= 0 && i < kMouseButtons && _mouse.test(i); }
    bool mouseButtonDown(int i) const { return i >= 0 && i < kMouseButtons && _mouseDown.test(i); }
    bool mouseButtonUp(int i) const { return i >= 0 && i < kMouseButtons && _mouseUp.test(i); }

    /// Touches of this frame; the mouse's left button stands in as finger 0 when no finger is down.
    const std::vector<Touch>& touches() const { return _visible; }

    void addAxis(AxisBinding binding);
    bool hasAxis(std::string_view name) const;
    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;
    /// Holds an axis at a value as a stick would, until cleared.
    void setInjectedAxis(std::string_view name, float value);
    void clearInjectedAxis(std::string_view name);

    bool padButton(GamepadButton b) const { return _pad.test(static_cast<int>(b)); }
    bool padButtonDown(GamepadButton b) const { return _padDown.test(static_cast<int>(b)); }
    bool padButtonUp(GamepadButton b) const { return _padUp.test(static_cast<int>(b)); }
    float padAxis(GamepadAxis a) const { return _padAxes[static_cast<int>(a)]; }

    /// Gravity as a phone's accelerometer reports it (g units); (0, 0, -1) lying flat.
    vec3 acceleration() const { return _acceleration; }
    void setInjectedAcceleration(std::optional<vec3> a) { _injectedTilt = a; }

    /// Forgets every held key, button and touch (focus lost, tests).
    void reset();

    static constexpr int kMouseButtons = 5;

private:
    static bool valid(Key k) { return k > Key::None && k < Key::Count; }
    static size_t index(Key k) { return static_cast<size_t>(k); }
    void beginFrame();
    /// Applies one event, or returns false when it must wait for the next frame
    /// (a release in the frame of its press would never be seen as a press).
    bool apply(const InputEvent& e);
    void applyTouch(const InputEvent& e);
    void applyMouseTouch(const InputEvent& e);
    void updateAxes(float dt);
    void updateTilt(float dt);
    void buildVisibleTouches();
    float padValue(const AxisBinding& b) const;
    bool touchedThisFrame(int fingerId) const;

    Polling _polling = Polling::Auto;
    std::unique_ptr<SdlInputBackend> _backend;
    std::vector<InputEvent> _pending;
    std::map<int, EventListener> _listeners;
    int _nextListener = 1;

    vec2 _screen{1280, 720};
    std::optional<vec2> _window;

    std::bitset<kKeyCount> _keys, _keysDown, _keysUp;
    std::bitset<kMouseButtons> _mouse, _mouseDown, _mouseUp;
    std::bitset<kGamepadButtonCount> _pad, _padDown, _padUp;
    float _padAxes[kGamepadAxisCount] = {};
    std::string _text;
    vec2 _mousePos{0}, _mouseDelta{0}, _scroll{0};

    std::vector<Touch> _touches; ///< real (or injected) fingers
    std::optional<Touch> _mouseTouch;
    std::vector<Touch> _visible;
    std::set<int> _changedThisFrame; ///< fingers that began or ended this frame

    std::vector<VirtualAxis> _axes;
    std::map<std::string, float, std::less<>> _injectedAxes;

    float _tiltKeys = 0;
    std::optional<vec3> _injectedTilt;
    vec3 _acceleration{0, 0, -1};

    friend class SdlInputBackend;
    void dispatchToListeners(const SDL_Event& e);
};

} // namespace zd
