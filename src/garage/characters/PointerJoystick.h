// A joystick that appears where the finger lands: its base ring moves to the
// press and shows, hides on release, and each press and release is announced
// through the static callbacks of the derived class. While held it feeds the
// "Horizontal" and "Vertical" axes, which the character movers read.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"

#include <functional>

namespace ZantorGames {

template <typename Derived> class PointerJoystick : public zd::Joystick {
public:
    static inline std::function<void()> onPointerDownDelegate;
    static inline std::function<void()> onPointerUpDelegate;

    void onPointerDown(zd::PointerEventData& e) override {
        if (onPointerDownDelegate) onPointerDownDelegate();
        if (background) {
            background->setScreenPosition(e.position);
            background->gameObject().setActive(true);
        }
        zd::Joystick::onPointerDown(e);
        feedAxes();
    }
    void onDrag(zd::PointerEventData& e) override {
        zd::Joystick::onDrag(e);
        feedAxes();
    }
    void onPointerUp(zd::PointerEventData& e) override {
        if (onPointerUpDelegate) onPointerUpDelegate();
        if (background) background->gameObject().setActive(false);
        zd::Joystick::onPointerUp(e);
        clearAxes();
    }
    void onDisable() override { clearAxes(); }

private:
    void feedAxes() {
        zd::Input::injectAxis("Horizontal", horizontal());
        zd::Input::injectAxis("Vertical", vertical());
    }
    static void clearAxes() {
        zd::Input::clearInjectedAxis("Horizontal");
        zd::Input::clearInjectedAxis("Vertical");
    }
};

} // namespace ZantorGames
