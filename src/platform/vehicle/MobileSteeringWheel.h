// The on-screen steering wheel: dragging sideways turns it, letting go lets it spring
// back to the centre. Its steering value is the turn over its full lock.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

namespace zd {

class MobileSteeringWheel : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    float maximumSteeringAngle = 270; ///< degrees of wheel turn for full lock
    float degreesPerPixel = 1.2f;
    float returnSpeed = 400;          ///< degrees per second back to the centre

    float steerInput() const { return _angle / maximumSteeringAngle; }
    float angle() const { return _angle; }
    bool held() const { return _held; }
    /// Turns the wheel by a sideways drag of `pixels` (right positive).
    void drag(float pixels);

    void onPointerDown(PointerEventData&) override { _held = true; }
    void onDrag(PointerEventData& e) override { drag(e.delta.x); }
    void onPointerUp(PointerEventData&) override { _held = false; }
    void update() override;
    void onDisable() override;

private:
    float _angle = 0;
    bool _held = false;
};

} // namespace zd
