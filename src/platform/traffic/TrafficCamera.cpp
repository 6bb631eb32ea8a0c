/*
 * Places the camera after the car each frame, from the car's flattened heading and the current
 * view's offsets. Only the position is eased; the rotation is then aimed from wherever the camera
 * ended up.
 */
#include "platform/traffic/TrafficCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace zd {

void TrafficCamera::onDestroy() {
    if (_instance.get() == this) _instance = nullptr;
}

void TrafficCamera::lateUpdate() {
    auto* car = target.get();
    if (!car) return;
    const Transform& t = car->transform();
    // The view follows the car's heading on the flat, so a spin does not roll the picture.
    vec3 fwd = t.forward();
    fwd.y = 0;
    // A car pointing straight up or down has no flat heading, and normalizing a zero vector would
    // give NaN.
    fwd = glm::length(fwd) > 0.01f ? glm::normalize(fwd) : axis::forward;
    struct View {
        float back, up, ahead;
    };
    // The bumper view's negative back puts the camera 1.6 ahead of the car's position.
    static constexpr View views[kModeCount] = {{6.5f, 2.3f, 6}, {11, 5.5f, 10}, {-1.6f, 1.05f, 20}};
    const View& v = views[cameraMode % kModeCount];
    const vec3 wantedPos = t.position() - fwd * v.back + axis::up * v.up;
    const vec3 lookAt = t.position() + fwd * v.ahead + axis::up * 0.8f;
    vec3 pos = wantedPos;
    if (!_snap && cameraMode != 2) {
        // Exponential easing keeps the pace independent of frame rate: smooth = 8 at 60 frames per
        // second covers about 12% of the gap per frame.
        const float k = 1 - std::exp(-smooth * Time::unscaledDeltaTime());
        pos = glm::mix(transform().position(), wantedPos, k);
    }
    _snap = false;
    transform().setPosition(pos);
    transform().setRotation(lookRotation(lookAt - pos));
}

} // namespace zd
