// The arrow over the player's car that turns toward the contract's destination.
// It rides above whichever car the player drives and eases its heading each frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace zd {
class Transform;
}

namespace ZantorGames {

class WayPointerDataScript;

class WaypointerScript : public zd::Component {
public:
    WaypointerScript();

    WayPointerDataScript* wayPointerData;
    zd::Ref<zd::GameObject> arrow;
    zd::Transform* thisTransform = nullptr;
    /// Height of the arrow over the car (m).
    float height = 3.2f;

    void show();
    void hide();
    bool shown() const;

    void awake() override;
    void lateUpdate() override;

private:
    zd::Routine turnToTarget();
};

} // namespace ZantorGames
