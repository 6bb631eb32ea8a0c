// Follows the walking character from behind and above at a fixed heading, easing
// towards its place so steps do not jolt the view. It moves its own object (the
// camera rig); the garage camera sits under it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ZantorGames {

class ThirdPersonCamera : public zd::Component {
public:
    zd::Ref<zd::GameObject> target;
    float distance = 5.5f;   ///< m behind the target
    float height = 1.6f;     ///< m above the target's feet
    float yaw = 0;           ///< heading of the view (degrees); follows the target's when followHeading
    bool followHeading = true;
    float pitch = 14;        ///< degrees down
    float shoulder = 1.9f;   ///< m to the right, so the character does not hide what it walks to
    float smoothing = 6;     ///< 1/s

    void lateUpdate() override;
    /// Jumps to the resting place behind the target.
    void snap();

private:
    zd::vec3 wanted(const zd::Transform& t) const;
};

} // namespace ZantorGames
