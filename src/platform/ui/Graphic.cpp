#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"

namespace zd {

bool Graphic::raycast(vec2 screen) {
    if (!raycastTarget || !isActiveAndEnabled() || !rectTransform().screenRect().contains(screen)) return false;
    // Filters on this object and its parents, up to the canvas, may let the point through.
    for (Transform* t = &transform(); t; t = t->parent()) {
        for (auto& c : t->gameObject().components())
            if (auto* f = dynamic_cast<IRaycastFilter*>(c.get()); f && c->enabled() && !f->isRaycastLocationValid(screen))
                return false;
        if (t->gameObject().getComponent<Canvas>()) break;
    }
    return true;
}

} // namespace zd
