// The root of a screen-space UI: its rectangle is the screen, and its scale factor
// turns canvas units into pixels (constant, or scaled with the screen size from a
// reference resolution, matching width, height or a mix). It draws its controls
// into the renderer's overlay in hierarchy order and answers the event system's hit tests.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Overlay.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace zd {

class Graphic;
class VerticalLayoutGroup;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// A drawn control in draw order, with the clip rectangle of the masks above it.
struct CanvasGraphic {
    Graphic* graphic;
    UiRect clip;
    float alpha = 1;       ///< product of the canvas groups above
    bool hittable = true;  ///< no group above blocks the pointer
};

class Canvas : public Component, public OverlaySource {
public:
    ~Canvas() override;

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f; ///< 0 width, 1 height
    float constantScaleFactor = 1;   ///< ConstantPixelSize
    int sortingOrder = 0;            ///< higher draws on top and is hit first

    float scaleFactor() const;
    bool isRootCanvas() const;
    /// Sets the root rectangle to the screen (called by the layout).
    void layoutRoot();
    /// The enabled graphics under this canvas, bottom first; valid until the next call.
    const std::vector<CanvasGraphic>& graphics();

    static const std::vector<Canvas*>& all();

    int overlayOrder() const override { return sortingOrder; }
    void buildOverlay(QuadList& out, vec2 screenSize) override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    // Rebuilt on every call, into memory kept from the last.
    std::vector<CanvasGraphic> _graphics;
    std::vector<VerticalLayoutGroup*> _layoutGroups;
};

} // namespace zd
