// The garage joystick's press and release, raised to whoever listens (the
// character's car-switching controls): the joystick itself only steers.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

#include <functional>
#include <vector>

namespace ZantorGames {

class JoysticPlayer : public zd::Component, public zd::IPointerDownHandler, public zd::IPointerUpHandler {
public:
    using Delegate = std::vector<std::function<void()>>;
    static Delegate onPointerDownDelegate;
    static Delegate onPointerUpDelegate;

    void onPointerDown(zd::PointerEventData& e) override;
    void onPointerUp(zd::PointerEventData& e) override;

    static void raise(const Delegate& delegate);
};

} // namespace ZantorGames
