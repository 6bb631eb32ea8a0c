// The on-foot page shown while the player walks: the stick that moves the
// character (through the walking axes the keys also drive) and the button back
// into the car.
#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Joystick.h"
#include "pages/AbstractUIScript.h"

namespace ZantorGames {

class JoystickUI : public AbstractUIScript {
public:
    zd::Ref<zd::Joystick> joystick;

    void onBackToCar();
    void update() override;
    void onDisable() override;

private:
    void releaseAxes();
    bool _feeding = false;
};

} // namespace ZantorGames
