// One finger on the screen as the game sees it in a frame: where it is, how far it
// moved since the last frame and where it is in its life (began, moved, ended).
#pragma once

#include "platform/core/Math.h"

namespace zd {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    vec2 position{0};      ///< pixels, origin bottom-left, y up
    vec2 deltaPosition{0}; ///< movement since the last frame (pixels)
    TouchPhase phase = TouchPhase::Began;
};

} // namespace zd
