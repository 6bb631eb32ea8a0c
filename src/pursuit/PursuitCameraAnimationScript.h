// The intro camera of a pursuit: it starts beside the first police car and sweeps
// toward the player's car; at the end of the sweep the chase begins.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace zd {
class Camera;
}

namespace ZantorGames {

class PursuitCameraAnimationScript : public zd::Component {
public:
    static constexpr float sweepTime = 0.8f; ///< s

    zd::Ref<zd::Camera> cam;
    zd::Ref<zd::GameObject> target;
    zd::vec3 destinationPos{0};

    void init(zd::GameObject& target, zd::vec3 destinationPos);
    void playAnimation();
    void lateUpdate() override;

private:
    zd::Routine sweep();
};

} // namespace ZantorGames
