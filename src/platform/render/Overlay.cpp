#include "platform/render/Overlay.h"

#include "platform/core/SmallSort.h"
#include "platform/render/ComponentList.h"

namespace zd {

void OverlayRegistry::add(OverlaySource* s) { ComponentList<OverlaySource>::add(s); }
void OverlayRegistry::remove(OverlaySource* s) { ComponentList<OverlaySource>::remove(s); }

void OverlayRegistry::build(QuadList& out, vec2 screenSize) {
    out.clear();
    // Kept between frames (drawing runs on the main thread only), so sorting allocates nothing.
    static std::vector<OverlaySource*> sources;
    sources = ComponentList<OverlaySource>::items();
    stableSortSmall(sources, [](auto* a, auto* b) { return a->overlayOrder() < b->overlayOrder(); });
    for (OverlaySource* s : sources) s->buildOverlay(out, screenSize);
}

} // namespace zd
