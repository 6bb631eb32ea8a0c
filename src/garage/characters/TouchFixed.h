// A touch area that reports how far the finger moved in the last frame, in
// screen pixels: the turn input of the third-person camera. It reads (0, 0) in
// every frame it is not held, so the camera stops as soon as the finger lifts.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EventHandlers.h"

namespace ZantorGames {

class TouchFixed : public zd::Component, public zd::IPointerDownHandler, public zd::IPointerUpHandler {
public:
    static inline zd::vec2 touchDist{0};

    zd::vec2 PointerOld{0};
    int PointerId = 0;
    bool Pressed = false;

    void onPointerDown(zd::PointerEventData& e) override;
    void onPointerUp(zd::PointerEventData& e) override;
    void update() override;
    void onDisable() override;
};

/// Where the finger with this pointer id is: that touch when the id is a valid
/// touch index, else the mouse.
zd::vec2 pointerPosition(int pointerId);

} // namespace ZantorGames
