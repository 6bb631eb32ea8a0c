// A value between a minimum and a maximum, set by pressing or dragging along its
// rectangle. Whole-number sliders round; every change is clamped to the range.
#pragma once

#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace zd {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    UiEvent<float> onValueChanged;
    RectTransform* fillRect = nullptr;   ///< stretched from the start to the value
    RectTransform* handleRect = nullptr; ///< placed at the value
    SliderDirection direction = SliderDirection::LeftToRight;

    float value() const { return _value; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    /// Changing the range re-clamps the value (and notifies when that changes it).
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return _whole; }
    void setWholeNumbers(bool on);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(_min + (_max - _min) * t); }

    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void start() override;

private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    void fromPointer(vec2 screen);
    void refreshVisuals();

    float _value = 0;
    float _min = 0;
    float _max = 1;
    bool _whole = false;
};

} // namespace zd
