// What a pointer event tells a control: where the finger is, how far it moved,
// where it went down, and which objects it pressed, drags and has selected.
#pragma once

#include "platform/core/Math.h"

namespace zd {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    vec2 position{0};      ///< screen pixels, origin bottom-left
    vec2 delta{0};         ///< movement since the last event of this pointer
    vec2 pressPosition{0};
    GameObject* pointerCurrentRaycast = nullptr; ///< topmost control under the pointer now
    GameObject* pointerPress = nullptr;    ///< the object that took the press
    GameObject* rawPointerPress = nullptr; ///< what was hit at the press
    GameObject* pointerDrag = nullptr;     ///< the object receiving drags
    GameObject* selectedObject = nullptr;  ///< the event system's selection at this event
    bool dragging = false;
    bool eligibleForClick = false;
};

} // namespace zd
