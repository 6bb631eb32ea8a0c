#include "platform/render/Overlay.h"

#include "platform/render/ComponentList.h"

#include <algorithm>

namespace zd {

void OverlayRegistry::add(OverlaySource* s) { ComponentList<OverlaySource>::add(s); }
void OverlayRegistry::remove(OverlaySource* s) { ComponentList<OverlaySource>::remove(s); }

void OverlayRegistry::build(QuadList& out, vec2 screenSize) {
    out.clear();
    auto sources = ComponentList<OverlaySource>::items();
    std::stable_sort(sources.begin(), sources.end(),
                     [](auto* a, auto* b) { return a->overlayOrder() < b->overlayOrder(); });
    for (OverlaySource* s : sources) s->buildOverlay(out, screenSize);
}

} // namespace zd
