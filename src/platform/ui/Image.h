// A picture or a plain coloured rectangle; optionally filled only in part
// (progress bars, gauges) horizontally or vertically.
#pragma once

#include "platform/render/Texture2D.h"
#include "platform/ui/Graphic.h"

namespace zd {

/// Sliced keeps the sprite's border (rounded corners) at its size and stretches the middle.
enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    SpritePtr sprite; ///< null: plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;     ///< linear: 0 left/bottom, 1 right/top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true; ///< radial
    float fillAmount = 1;   ///< 0..1, Filled only
    bool preserveAspect = false;

    void populate(QuadList& out, float canvasScale) override;

private:
    void populateSliced(QuadList& out, const OverlayQuad& whole, float canvasScale) const;
    void populateRadial(QuadList& out, const OverlayQuad& whole) const;
};

} // namespace zd
