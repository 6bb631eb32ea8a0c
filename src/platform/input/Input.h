// The input as game code reads it, as static calls over the engine's InputSystem
// (created on first use): touches, mouse, keys, named axes, gamepad, device tilt.
// Screen points are pixels with the origin at the bottom-left, y up.
// The inject* calls feed tests and scripts; they take effect at the next frame.
#pragma once

#include "platform/input/GamepadButton.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

#include <optional>
#include <string_view>

namespace zd {

class Input {
public:
    /// The engine's input system; added to the engine when it has none.
    static InputSystem& system();

    static int touchCount();
    /// Touch i of this frame (0 <= i < touchCount()); a default Touch out of range.
    static Touch getTouch(int i);

    static vec2 mousePosition();
    static vec2 mouseScrollDelta();
    static bool getMouseButton(int button); ///< 0 left, 1 right, 2 middle
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);

    static bool getKey(Key k);
    static bool getKeyDown(Key k);
    static bool getKeyUp(Key k);
    static bool anyKey();
    static bool anyKeyDown();
    /// Text typed this frame (UTF-8), for text fields.
    static const std::string& inputString();

    /// Smoothed, -1..1: "Horizontal", "Vertical", "LeftTrigger", "RightTrigger".
    static float getAxis(std::string_view name);
    /// Unsmoothed: -1, 0, 1 from keys, or the stick as it is.
    static float getAxisRaw(std::string_view name);
    /// Gamepad button by name ("A", "Start", ...); false for an unknown name.
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);

    /// The device's gravity vector (g); (0, 0, -1) lying flat, x toward the right edge.
    static vec3 acceleration();

    static void setScreenSize(int w, int h);
    static vec2 screenSize();

    // Injection: applied at the start of the next frame.
    static void injectKey(Key k, bool down);
    static void injectMouseButton(int button, bool down, vec2 position);
    static void injectMouseMove(vec2 position);
    static void injectScroll(vec2 delta);
    static void injectTouch(int fingerId, TouchPhase phase, vec2 position);
    static void injectText(std::string_view utf8);
    static void injectGamepadButton(GamepadButton b, bool down);
    static void injectGamepadAxis(GamepadAxis a, float value);
    /// Holds the axis at `value` until clearInjectedAxis.
    static void injectAxis(std::string_view name, float value);
    static void clearInjectedAxis(std::string_view name);
    /// Overrides the tilt until called with nullopt.
    static void injectAcceleration(std::optional<vec3> a);
};

} // namespace zd
