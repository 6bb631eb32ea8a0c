// An on-screen stick: pressing and dragging inside its background moves the
// handle up to the rim and gives horizontal and vertical outputs in -1..1;
// releasing centres it. Derived joysticks extend the virtual handlers.
#pragma once

#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

namespace zd {

enum class JoystickAxes { Both, Horizontal, Vertical };

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    RectTransform* background = nullptr; ///< null: this object's rectangle
    RectTransform* handle = nullptr;
    float handleRange = 1; ///< handle reach as a fraction of the background's half size
    float deadZone = 0;    ///< outputs below this magnitude read 0
    JoystickAxes axes = JoystickAxes::Both;

    float horizontal() const { return _input.x; }
    float vertical() const { return _input.y; }
    vec2 direction() const { return _input; }
    bool isPressed() const { return _pressed; }

    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;

private:
    RectTransform& back();
    vec2 _input{0};
    bool _pressed = false;
};

} // namespace zd
