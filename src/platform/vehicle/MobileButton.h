// One on-screen driving button (gas, brake, handbrake, boost, left, right). A touch
// presses it through the UI's pointer events; its input value is 0 while it is up.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

namespace zd {

class MobileButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    float sensitivity = 0; ///< 1/s the value rises while held; 0 jumps to full at once

    void press();
    void release();
    bool pressed() const { return _pressed; }
    float inputValue() const { return _pressed ? _value : 0.0f; }

    void onPointerDown(PointerEventData&) override { press(); }
    void onPointerUp(PointerEventData&) override { release(); }
    void update() override;
    void onDisable() override { release(); }

private:
    bool _pressed = false;
    float _value = 0;
};

} // namespace zd
