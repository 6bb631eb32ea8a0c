/*
 * Walks the active children once, with y as the running distance below the container's top, and
 * overwrites their anchors, pivot and position but not their height.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace zd {

void VerticalLayoutGroup::arrange() {
    float y = paddingTop;
    int placed = 0;
    for (Transform* child : transform().children()) {
        GameObject& obj = child->gameObject();
        if (!obj.activeSelf()) continue;
        RectTransform& rt = RectTransform::of(obj);
        // Added before each child but the first, so no gap trails the stack.
        if (placed++) y += spacing;
        float height = rt.sizeDelta.y; // children keep their own height
        rt.pivot = vec2(0.5f, 1);
        rt.anchorMin.y = rt.anchorMax.y = 1;
        if (stretchWidth) {
            rt.anchorMin.x = 0;
            rt.anchorMax.x = 1;
            // With anchors on both edges this is relative to the parent's width: paddings of 6 and
            // 6 give -12.
            rt.sizeDelta.x = -(paddingLeft + paddingRight);
            rt.anchoredPosition.x = (paddingLeft - paddingRight) * 0.5f;
        } else {
            rt.anchorMin.x = rt.anchorMax.x = 0.5f;
            rt.anchoredPosition.x = 0;
        }
        rt.anchoredPosition.y = -y;
        y += height;
    }
    // With no active child this is just the two paddings.
    if (fitHeight) RectTransform::of(gameObject()).sizeDelta.y = y + paddingBottom;
}

} // namespace zd
