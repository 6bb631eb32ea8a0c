#include "garage/characters/CharacterDragArea.h"

#include "garage/characters/TouchFixed.h"
#include "garage/characters/TouchRegistry.h"

namespace ZantorGames {

void CharacterDragArea::awake() {
    // Held, not one-shot: the entry must live until the finger lifts.
    type = Type::Holdable;
}

void CharacterDragArea::onPointerDown(zd::PointerEventData& e) {
    dragDistance = zd::vec2(0);
    // The area is no selectable control; it registers under its own name all the same.
    if (!e.selectedObject) e.selectedObject = &gameObject();
    ClickableItem::onPointerDown(e);
}

void CharacterDragArea::update() {
    if (!pressed) return;
    ClickInfo* info = TouchRegistry::entry(name());
    if (!info) return;
    info->position = pointerPosition(info->pointerId);
    dragDistance = info->position - info->pressPosition;
}

} // namespace ZantorGames
