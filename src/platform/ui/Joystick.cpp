/*
 * Maps the pointer's place in the background to a stick value. A press runs the drag code, so the
 * stick answers before any movement.
 */
#include "platform/ui/Joystick.h"

#include "platform/core/GameObject.h"

namespace zd {

RectTransform& Joystick::back() { return background ? *background : RectTransform::of(gameObject()); }

void Joystick::onPointerDown(PointerEventData& e) {
    _pressed = true;
    onDrag(e);
}

void Joystick::onDrag(PointerEventData& e) {
    UiRect r = back().screenRect();
    vec2 radius = glm::max(r.size * 0.5f, vec2(1e-3f));
    vec2 v = (e.position - r.center()) / radius;
    if (axes == JoystickAxes::Horizontal) v.y = 0;
    if (axes == JoystickAxes::Vertical) v.x = 0;
    // Limits the stick to the unit circle: at (150, 200) from the centre with radius 100, (1.5, 2)
    // has length 2.5 and becomes (0.6, 0.8).
    float len = glm::length(v);
    if (len > 1) v /= len;
    // The dead zone affects the output; the handle still follows v.
    _input = glm::length(v) < deadZone ? vec2(0) : v;
    if (handle) {
        // Handle offsets are canvas units, relative to the background's centre.
        vec2 canvasRadius = back().size() * 0.5f;
        handle->anchorMin = handle->anchorMax = vec2(0.5f);
        handle->anchoredPosition = v * canvasRadius * handleRange;
    }
}

void Joystick::onPointerUp(PointerEventData&) {
    _pressed = false;
    _input = vec2(0);
    if (handle) handle->anchoredPosition = vec2(0);
}

} // namespace zd
