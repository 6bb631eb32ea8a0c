/*
 * Turns pointer positions and assigned numbers into a bounded value and moves a fill and a handle
 * to show it. A press or drag becomes a fraction of the rectangle, then a value through
 * setNormalizedValue, and ends in set, as do range and rounding changes. There the value is
 * clamped, stored, drawn and, if asked, announced, in that order.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace zd {

float Slider::clampValue(float v) const {
    // Sorting the bounds keeps std::clamp defined while a caller has moved one bound past the
    // other.
    v = std::clamp(v, std::min(_min, _max), std::max(_min, _max));
    return _whole ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    float c = clampValue(v);
    if (c == _value) {
        // An unchanged value can still belong elsewhere after a range change: 5 in 0..10 is drawn
        // at 0.5, in 0..20 at 0.25.
        refreshVisuals();
        return;
    }
    _value = c;
    refreshVisuals();
    if (notify) onValueChanged.invoke(_value);
}

void Slider::setMinValue(float v) {
    _min = v;
    set(_value, true);
}

void Slider::setMaxValue(float v) {
    _max = v;
    set(_value, true);
}

void Slider::setWholeNumbers(bool on) {
    _whole = on;
    set(_value, true);
}

float Slider::normalizedValue() const { return _max == _min ? 0.0f : (_value - _min) / (_max - _min); }

void Slider::fromPointer(vec2 screen) {
    UiRect r = RectTransform::of(gameObject()).screenRect();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    float t = horizontal ? (screen.x - r.min.x) / std::max(r.size.x, 1e-6f)
                         : (screen.y - r.min.y) / std::max(r.size.y, 1e-6f);
    t = std::clamp(t, 0.0f, 1.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (isInteractable()) fromPointer(e.position);
}

void Slider::onDrag(PointerEventData& e) {
    if (isInteractable()) fromPointer(e.position);
}

void Slider::start() {
    Selectable::start();
    refreshVisuals();
}

void Slider::refreshVisuals() {
    float t = normalizedValue();
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int a = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    if (fillRect) {
        // Reversed, the fill grows from the far end: t = 0.25 spans 0.75 to 1.
        fillRect->anchorMin[a] = reversed ? 1 - t : 0;
        fillRect->anchorMax[a] = reversed ? 1 : t;
    }
    if (handleRect) {
        float p = reversed ? 1 - t : t;
        handleRect->anchorMin[a] = handleRect->anchorMax[a] = p;
    }
}

} // namespace zd
