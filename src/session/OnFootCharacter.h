// Moves the stand-in on-foot character with the walking axes (keys, or the
// on-foot page's stick), turning it toward where it walks, feet on the ground.
#pragma once

#include "platform/core/Component.h"

namespace zd {
class GameObject;
}

namespace ZantorGames {

class OnFootCharacter : public zd::Component {
public:
    float walkSpeed = 4; ///< m/s at full stick

    /// A capsule figure for worlds run before the character templates exist.
    static zd::GameObject* createStandIn();
    void update() override;
};

} // namespace ZantorGames
