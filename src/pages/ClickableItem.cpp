#include "pages/ClickableItem.h"

#include "platform/core/GameObject.h"
#include "pages/InputManager.h"
#include "platform/input/Input.h"

namespace ZantorGames {

void ClickableItem::start() {
    // The first child carries the visible size where there is one (a label over a backdrop).
    auto& t = transform();
    zd::GameObject& target = t.childCount() > 0 ? t.getChild(0)->gameObject() : gameObject();
    rectTransform = &zd::RectTransform::of(target);
    normalSize = rectTransform->size();
    changedSize = normalSize * sizeChange;
}

void ClickableItem::setSize(zd::vec2 size) {
    // sizeDelta is what remains after the anchors' span, so shift it by the difference.
    if (auto* rect = rectTransform.get()) rect->sizeDelta += size - rect->size();
}

void ClickableItem::onPointerDown(zd::PointerEventData& e) {
    pressed = true;
    if (!e.selectedObject) return;
    setSize(changedSize);
    active = true;
    info.position = e.position;
    info.pressPosition = e.pressPosition;
    info.pointerId = e.pointerId;
    info.selectedObject = e.selectedObject;
    info.name = e.selectedObject->name();
    info.type = type;
    info.touch = zd::Touch{e.pointerId, e.position, e.delta, zd::TouchPhase::Began};
    for (int i = 0; i < zd::Input::touchCount(); ++i)
        if (auto touch = zd::Input::getTouch(i); touch.fingerId == e.pointerId) info.touch = touch;
    InputManager::registerTouch(info);
}

void ClickableItem::onPointerUp(zd::PointerEventData&) {
    pressed = false;
    setSize(normalSize);
    active = false;
    InputManager::unRegisterTouch(name());
}

} // namespace ZantorGames
