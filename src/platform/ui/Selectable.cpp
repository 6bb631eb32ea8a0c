/*
 * Tracks whether a control is pressed and shows that state as a tint on its graphic; each state
 * change here ends in refreshTint.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace zd {

void Selectable::setInteractable(bool on) {
    _interactable = on;
    if (!on) _pressed = false;
    refreshTint();
}

bool Selectable::isInteractable() const {
    if (!_interactable || !isActiveAndEnabled()) return false;
    // One enabled, non-interactable group on this object or any parent is enough to block it.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* g = t->gameObject().getComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    _pressed = true;
    refreshTint();
}

// Not guarded by isInteractable, so a control blocked while held still lets go.
void Selectable::onPointerUp(PointerEventData&) {
    _pressed = false;
    refreshTint();
}

void Selectable::onDisable() {
    _pressed = false;
    refreshTint();
}

void Selectable::refreshTint() {
    Graphic* g = targetGraphic ? targetGraphic : gameObject().getComponent<Graphic>();
    if (!g) return;
    g->tint = !_interactable ? colors.disabled : _pressed ? colors.pressed : colors.normal;
}

} // namespace zd
