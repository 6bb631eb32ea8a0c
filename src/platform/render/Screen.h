// Size of the drawable area in pixels, as the UI and the cameras see it.
// The window (or the null renderer) keeps it current; origin is bottom-left, y up.
#pragma once

#include "platform/core/Math.h"

namespace zd {

class Screen {
public:
    static int width();
    static int height();
    static vec2 size() { return vec2(float(width()), float(height())); }
    static void setSize(int w, int h);
    static bool fullscreen();
    static void setFullscreenFlag(bool f);
};

} // namespace zd
