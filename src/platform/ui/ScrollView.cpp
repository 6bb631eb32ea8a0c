#include "platform/ui/ScrollView.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace zd {

RectTransform& ScrollView::view() { return viewport ? *viewport : RectTransform::of(gameObject()); }

// How far the content may move on each axis: how much bigger it is than the view.
vec2 ScrollView::overflow() { return glm::max(content->size() - view().size(), vec2(0)); }

void ScrollView::scrollBy(vec2 delta) {
    if (!content) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    vec2 before = normalizedPosition();
    content->anchoredPosition += delta;
    setNormalizedPosition(normalizedPosition());
    if (normalizedPosition() != before) onValueChanged.invoke(normalizedPosition());
}

// The content's pivot is expected at its top-left (0, 1) inside a view anchored
// the same way, as lists are laid out; position 0 then means the start.
vec2 ScrollView::normalizedPosition() {
    if (!content) return vec2(0);
    vec2 o = overflow();
    vec2 p = content->anchoredPosition;
    return vec2(o.x > 0 ? std::clamp(-p.x / o.x, 0.0f, 1.0f) : 0.0f, o.y > 0 ? std::clamp(1 - p.y / o.y, 0.0f, 1.0f) : 1.0f);
}

void ScrollView::setNormalizedPosition(vec2 n) {
    if (!content) return;
    vec2 o = overflow();
    n = glm::clamp(n, vec2(0), vec2(1));
    content->anchoredPosition = vec2(-n.x * o.x, (1 - n.y) * o.y);
}

void ScrollView::onBeginDrag(PointerEventData&) { _dragging = true; }

void ScrollView::onDrag(PointerEventData& e) {
    Canvas* c = RectTransform::of(gameObject()).canvas();
    float s = c ? c->scaleFactor() : 1.0f;
    scrollBy(e.delta / s);
}

void ScrollView::onEndDrag(PointerEventData&) { _dragging = false; }

void ScrollView::update() {
    vec2 wheel = Input::mouseScrollDelta();
    if (wheel == vec2(0) || !view().screenRect().contains(Input::mousePosition())) return;
    // Wheel up shows what is above: the content moves down.
    scrollBy(-wheel * scrollSensitivity);
}

} // namespace zd
