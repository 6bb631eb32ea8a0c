// The rectangle of a UI object, laid out inside its parent's rectangle by anchors
// (fractions of the parent), a pivot, an anchored position and a size delta, in
// canvas units. It sits beside the object's Transform and keeps it in step: the
// Transform's world position is the pivot in screen pixels, so moving the
// Transform (as game code does) moves the rectangle too.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zd {

class Canvas;

/// x, y of the lower-left corner, then width and height.
struct UiRect {
    vec2 min{0};
    vec2 size{0};
    vec2 max() const { return min + size; }
    vec2 center() const { return min + size * 0.5f; }
    bool contains(vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform : public Component {
public:
    vec2 anchorMin{0.5f};
    vec2 anchorMax{0.5f};
    vec2 pivot{0.5f};
    vec2 anchoredPosition{0};
    vec2 sizeDelta{100};

    /// The object's RectTransform, added when missing.
    static RectTransform& of(GameObject& obj);

    /// Size in canvas units: the anchors' span of the parent plus sizeDelta.
    vec2 size() const;
    /// Local rectangle around the pivot, canvas units.
    UiRect rect() const;
    /// The rectangle on screen in pixels (bottom-left origin), after laying out the parents.
    UiRect screenRect();
    /// Places the pivot at a screen pixel position.
    void setScreenPosition(vec2 pixels);
    /// Stretches to fill the parent with the given insets (canvas units).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    /// Anchors and pivot at one point of the parent (0..1 each), at an offset, with a size.
    void place(vec2 anchor, vec2 position, vec2 size, vec2 pivotPoint = vec2(-1));
    /// The root canvas above (or on) this object, or null.
    Canvas* canvas() const;

    /// Writes the layout into the Transform; adopts a Transform moved from outside first.
    void apply();

private:
    RectTransform* parentRect() const;
    vec3 _written{0};
    bool _hasWritten = false;
};

} // namespace zd
