// The 2-D layer drawn over the 3-D scene: screen-space quads in pixels (origin
// bottom-left) with a texture, a colour and a clip rectangle. The UI fills it.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Texture2D.h"

#include <vector>

namespace zd {

struct OverlayQuad {
    vec2 min, max;            ///< pixels
    vec2 uvMin{0}, uvMax{1};
    vec4 color{1};
    const Texture2D* texture = nullptr; ///< null: plain colour
    vec4 clip{-1e9f, -1e9f, 2e9f, 2e9f}; ///< x, y, width, height in pixels
    /// When set, the corners below replace min/max (radial fills): drawn as triangles 0-1-2 and 0-2-3.
    bool freeform = false;
    vec2 corners[4]{};
    vec2 cornerUvs[4]{};
};

struct QuadList {
    std::vector<OverlayQuad> quads;
    void clear() { quads.clear(); }
};

/// Something that draws into the overlay (a UI canvas). Lower order draws first.
class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    virtual int overlayOrder() const { return 0; }
    virtual void buildOverlay(QuadList& out, vec2 screenSize) = 0;
};

class OverlayRegistry {
public:
    static void add(OverlaySource* s);
    static void remove(OverlaySource* s);
    /// Every source's quads in order, into `out` (cleared first).
    static void build(QuadList& out, vec2 screenSize);
};

} // namespace zd
