// Walks the garage character with the on-screen joystick (or the arrow keys),
// relative to the camera's heading, turning it to face where it goes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Joystick.h"

namespace ZantorGames {

class GarageWalker : public zd::Component {
public:
    zd::Ref<zd::Joystick> joystick;
    zd::Ref<zd::GameObject> viewFrom; ///< its heading turns the stick; none: world axes
    float speed = 2.2f;               ///< m/s at full stick
    float hallHalfSize = 11;          ///< the walls keep the character within this square (m)

    void update() override;
};

} // namespace ZantorGames
