/*
 * Reads the two input axes each frame, hands them to the animator and turns them into a step and a
 * turn. Without an enabled, non-kinematic body the transform takes both directly; otherwise the
 * step becomes a velocity.
 */
#include "garage/characters/PlayerAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace ZantorGames {

void PlayerAnimation::update() {
    const float v = zd::Input::getAxis("Vertical");
    const float h = zd::Input::getAxis("Horizontal");
    if (auto* a = animator.get()) {
        a->setFloat("Vertical", std::fabs(v));
        a->setFloat("Horizontal", h);
    }
    auto& t = transform();
    const float dt = zd::Time::deltaTime();
    const zd::vec3 step = t.forward() * (v * moveSpeed) + t.right() * (h * moveSpeed);
    // At full stick this is 60 * 1.5 = 90 degrees per second.
    const float turn = h * rotationRate * roatationSpeed * dt;
    auto* body = gameObject().getComponent<zd::Rigidbody>();
    if (!body || body->isKinematic() || !body->enabled()) {
        t.translate(step, true);
        t.rotate(zd::vec3(0, turn, 0), true);
        return;
    }
    // The same per-frame step as a velocity; gravity keeps its vertical part.
    if (dt <= 0) return;
    // A step of 0.03 in a frame of 0.02 seconds gives 1.5 units per second.
    zd::vec3 velocity = step / dt;
    velocity.y = body->velocity().y;
    body->setVelocity(velocity);
    if (turn != 0) body->setPose(body->position(), zd::eulerDegrees(zd::vec3(0, turn, 0)) * body->rotation());
    if (v != 0 || h != 0) body->wakeUp();
}

} // namespace ZantorGames
