// A raw input happening, from the device back end or injected by a test or script.
// Events are queued and applied at the start of the next frame, in order.
#pragma once

#include "platform/core/Math.h"

#include <string>

namespace zd {

struct InputEvent {
    enum class Type {
        KeyDown, KeyUp,
        MouseDown, MouseUp, MouseMove, Scroll,
        TouchBegan, TouchMoved, TouchEnded, TouchCanceled,
        PadButtonDown, PadButtonUp, PadAxis,
        Text
    };
    Type type = Type::KeyDown;
    int code = 0;      ///< key, mouse button, finger id, pad button or pad axis
    vec2 position{0};  ///< pixels, bottom-left origin; scroll amount for Scroll
    float value = 0;   ///< pad axis value, -1..1
    std::string text;  ///< UTF-8 for Text
};

} // namespace zd
