/*
 * Computes UI rectangles from anchors and syncs them with the Transform in both directions.
 * Reading a screen rectangle first runs apply, which climbs through the parents and writes
 * positions from the top downwards. Each object remembers the position it last wrote, so a
 * difference found later counts as an outside move and goes into anchoredPosition.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace zd {

RectTransform& RectTransform::of(GameObject& obj) {
    if (auto* rt = obj.getComponent<RectTransform>()) return *rt;
    return *obj.addComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Goes on to the top, so with nested canvases the outermost is returned.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) found = c;
    return found;
}

vec2 RectTransform::size() const {
    RectTransform* p = parentRect();
    vec2 parentSize = p ? p->size() : vec2(0);
    // In a 400 wide parent, anchors 0 and 1 with sizeDelta -20 give 380; equal anchors give
    // sizeDelta itself.
    return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

UiRect RectTransform::rect() const {
    vec2 s = size();
    return {-pivot * s, s};
}

void RectTransform::apply() {
    if (auto* c = gameObject().getComponent<Canvas>(); c && c->isRootCanvas()) {
        c->layoutRoot();
        return;
    }
    RectTransform* p = parentRect();
    if (!p) return;
    p->apply();
    Transform& t = transform();
    vec3 local = t.localPosition();
    // Someone moved the Transform since we wrote it: keep their move.
    if (_hasWritten && (local.x != _written.x || local.y != _written.y))
        anchoredPosition += vec2(local.x - _written.x, local.y - _written.y);
    UiRect pr = p->rect();
    vec2 a0 = pr.min + anchorMin * pr.size, a1 = pr.min + anchorMax * pr.size;
    vec2 pivotPoint = glm::mix(a0, a1, pivot) + anchoredPosition;
    _written = vec3(pivotPoint, local.z);
    _hasWritten = true;
    t.setLocalPosition(_written);
}

UiRect RectTransform::screenRect() {
    apply();
    vec3 pos = transform().position();
    vec3 scale = transform().lossyScale();
    vec2 s = size() * vec2(scale);
    return {vec2(pos) - pivot * s, s};
}

void RectTransform::setScreenPosition(vec2 pixels) {
    // The first apply records the current layout; the second then sees the new position as an
    // outside move and adopts it. Without the first, an object never laid out would lose the move.
    apply();
    transform().setPosition(vec3(pixels, transform().position().z));
    apply();
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = vec2(0);
    anchorMax = vec2(1);
    pivot = vec2(0.5f);
    sizeDelta = vec2(-(left + right), -(bottom + top));
    // Insets of 10 left and 30 right in a 400 wide parent give width 360 and a centre shifted by
    // -10, so it spans 10 to 370.
    anchoredPosition = vec2((left - right) * 0.5f, (bottom - top) * 0.5f);
}

void RectTransform::place(vec2 anchor, vec2 position, vec2 s, vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint.x < 0 ? anchor : pivotPoint;
    anchoredPosition = position;
    sizeDelta = s;
}

} // namespace zd
