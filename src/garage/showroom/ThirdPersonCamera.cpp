#include "garage/showroom/ThirdPersonCamera.h"

#include "garage/CameraClearance.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames {

zd::vec3 ThirdPersonCamera::wanted(const zd::Transform& t) const {
    zd::quat view = zd::eulerDegrees({pitch, yaw, 0});
    zd::vec3 right = zd::eulerDegrees({0, yaw, 0}) * zd::axis::right;
    return t.position() + zd::vec3(0, height, 0) + right * shoulder - view * zd::axis::forward * distance;
}

void ThirdPersonCamera::snap() {
    auto* t = target.get();
    if (!t) return;
    if (followHeading) yaw = t->transform().eulerAngles().y;
    transform().setPositionAndRotation(wanted(t->transform()), zd::eulerDegrees({pitch, yaw, 0}));
}

void ThirdPersonCamera::lateUpdate() {
    auto* t = target.get();
    if (!t) return;
    // Exponential easing: the same feel at any frame rate.
    float k = 1 - std::exp(-smoothing * zd::Time::deltaTime());
    if (followHeading) {
        float delta = std::fmod(t->transform().eulerAngles().y - yaw + 540.0f, 360.0f) - 180.0f;
        yaw += delta * k;
    }
    // Eased first, then kept clear: the easing path must not cut through the car either.
    const zd::vec3 head = t->transform().position() + zd::vec3(0, height, 0);
    transform().setPosition(CameraClearance::pullIn(head, glm::mix(transform().position(), wanted(t->transform()), k)));
    transform().setRotation(zd::eulerDegrees({pitch, yaw, 0}));
}

} // namespace ZantorGames
