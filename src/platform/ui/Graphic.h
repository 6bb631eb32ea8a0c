// Base of the drawn controls (Image, Text): a colour, a tint set by the control
// that owns it (pressed, disabled), and whether the pointer can hit it.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Overlay.h"
#include "platform/ui/RectTransform.h"

namespace zd {

class Graphic : public Component {
public:
    vec4 color{1};
    bool raycastTarget = true;
    /// Multiplied into the colour by selectables (pressed, disabled looks).
    vec4 tint{1};

    RectTransform& rectTransform() { return RectTransform::of(gameObject()); }
    vec4 drawColor() const { return color * tint; }
    /// Whether the pointer at `screen` hits this graphic, raycast filters included.
    bool raycast(vec2 screen);
    /// Emits this graphic's quads in pixels; `canvasScale` turns canvas units into pixels.
    virtual void populate(QuadList& out, float canvasScale) = 0;
};

} // namespace zd
