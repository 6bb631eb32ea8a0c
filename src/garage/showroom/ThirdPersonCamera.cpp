#include "garage/showroom/ThirdPersonCamera.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames {

zd::vec3 ThirdPersonCamera::wanted(const zd::Transform& t) const {
    zd::quat view = zd::eulerDegrees({pitch, yaw, 0});
    return t.position() + zd::vec3(0, height, 0) - view * zd::axis::forward * distance;
}

void ThirdPersonCamera::snap() {
    if (auto* t = target.get()) transform().setPositionAndRotation(wanted(t->transform()), zd::eulerDegrees({pitch, yaw, 0}));
}

void ThirdPersonCamera::lateUpdate() {
    auto* t = target.get();
    if (!t) return;
    // Exponential easing: the same feel at any frame rate.
    float k = 1 - std::exp(-smoothing * zd::Time::deltaTime());
    transform().setPosition(glm::mix(transform().position(), wanted(t->transform()), k));
    transform().setRotation(zd::eulerDegrees({pitch, yaw, 0}));
}

} // namespace ZantorGames
