// A viewport that shows part of a larger content rectangle, moved by dragging;
// the content is kept covering the viewport (no over-scroll).
#pragma once

#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace zd {

class ScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr; ///< null: this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    UiEvent<vec2> onValueChanged; ///< normalized position
    float scrollSensitivity = 30; ///< canvas units per mouse wheel step

    /// 0..1 per axis: (0, 0) shows the content's lower-left end, (0, 1) its top.
    vec2 normalizedPosition();
    void setNormalizedPosition(vec2 p);

    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    bool isDragging() const { return _dragging; }
    /// The mouse wheel scrolls the view the pointer is over.
    void update() override;

private:
    RectTransform& view();
    /// Moves the content by `delta` canvas units, clamped.
    void scrollBy(vec2 delta);
    vec2 overflow();
    bool _dragging = false;
};

} // namespace zd
