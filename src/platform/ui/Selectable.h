// Base of the controls a player operates (button, toggle, slider, text field):
// the interactable switch, the pressed/disabled tint of its target graphic, and
// being the event system's selected object after a press.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace zd {

struct ColorBlock {
    vec4 normal{1};
    vec4 pressed{0.78f, 0.78f, 0.78f, 1};
    vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Graphic* targetGraphic = nullptr; ///< null: the graphic on this object
    ColorBlock colors;

    bool interactable() const { return _interactable; }
    void setInteractable(bool on);
    /// Interactable, enabled and active.
    bool isInteractable() const;
    bool isPressed() const { return _pressed; }

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    /// Called by the event system when this stops being the selected object.
    virtual void onDeselect() {}

    void start() override { refreshTint(); }
    void onDisable() override;

protected:
    void refreshTint();

private:
    bool _interactable = true;
    bool _pressed = false;
};

} // namespace zd
