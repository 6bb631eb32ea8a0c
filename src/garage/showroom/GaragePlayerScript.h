// On the garage character: knows whether it stands in the display circle, and
// shows the car-switching controls when the joystick is let go there.
#pragma once

#include "platform/core/Component.h"

namespace ZantorGames {

class GaragePlayerScript : public zd::Component {
public:
    static constexpr int displayCircleLayer = 12;
    bool isInCircle = false;

    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(zd::Collider& other) override;
    void onTriggerExit(zd::Collider& other) override;
};

} // namespace ZantorGames
