/*
 * Turns one finger's drag into a smoothed slide of the object along z. Each frame update measures
 * how far the finger's world point moved, eases the shared slide towards that step and adds its z
 * part to the position. With no finger, or more than one, the slide decays towards zero.
 */
#include "garage/showroom/camermovement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

#include <algorithm>

namespace ZantorGames {

zd::vec3 camermovement::deltaTouchPosition{0};

void camermovement::awake() {
    moveSpeed = 1;
    if (!camera.get()) camera = gameObject().getComponent<zd::Camera>();
}

zd::vec3 camermovement::fingerWorld(zd::vec2 screen) const {
    auto* cam = camera.get();
    if (!cam) return zd::vec3(0);
    zd::Ray ray = cam->screenPointToRay(screen);
    return ray.origin;
}

void camermovement::update() {
    float dt = zd::Time::deltaTime();
    if (isCanReact) {
        int count = zd::Input::touchCount();
        zd::Touch touch = count == 1 ? zd::Input::getTouch(0) : zd::Touch{};
        if (count == 1 && touch.phase == zd::TouchPhase::Began) {
            deltaTouchPosition = zd::vec3(0);
            lastTouchPositions[0] = fingerWorld(touch.position);
        } else if (count == 1 && (touch.phase == zd::TouchPhase::Moved || touch.phase == zd::TouchPhase::Stationary)) {
            // A resting finger reuses the last point, so the wanted step is zero and the slide
            // eases out.
            zd::vec3 point = touch.phase == zd::TouchPhase::Stationary ? lastTouchPositions[0] : fingerWorld(touch.position);
            // The minus sign moves the camera against the finger: a drag of 0.02 along z asks for
            // -0.2, of which a 0.02 s frame at moveSpeed 1 takes in 2%, or -0.004 from rest.
            currentDeltaTouchPosition = (point - lastTouchPositions[0]) * -10.0f;
            lastTouchPositions[0] = point;
            deltaTouchPosition = glm::mix(deltaTouchPosition, currentDeltaTouchPosition, std::clamp(dt * moveSpeed, 0.0f, 1.0f));
        } else {
            deltaTouchPosition = glm::mix(deltaTouchPosition, zd::vec3(0), std::clamp(dt, 0.0f, 1.0f));
        }
    }
    deltaTouchPosition.x = deltaTouchPosition.y = 0;
    zd::vec3 p = transform().position();
    p.z = std::clamp(p.z, rectLimitMinMax.x, rectLimitMinMax.y) + deltaTouchPosition.z;
    transform().setPosition(p);
}

} // namespace ZantorGames
