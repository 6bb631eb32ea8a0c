// Keyboard and gamepad to driving input: reads the engine's named axes and keys each
// frame and writes them into DriverInputs, beside the touch controls. Put one in a
// driving scene; scenes without it (tests) drive through DriverInputs directly.
#pragma once

#include "platform/core/Component.h"

namespace zd {

class DesktopCarInput : public Component {
public:
    void update() override;
    void onDisable() override;
};

} // namespace zd
