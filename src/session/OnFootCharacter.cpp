/*
 * Turns the two walking axes into a step along world x and z each frame, then drops the character
 * onto the ground with a downward ray.
 */
#include "session/OnFootCharacter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>

namespace ZantorGames {

zd::GameObject* OnFootCharacter::createStandIn() {
    auto* root = zd::GameObject::create("OnFootStandIn");
    auto* body = zd::GameObject::create("Body", root);
    body->transform().setLocalPosition({0, 0.9f, 0});
    body->addComponent<zd::MeshRenderer>(zd::meshes::capsule(0.3f, 1.8f),
                                         zd::Material::make(zd::vec4(0.2f, 0.45f, 0.85f, 1), 0, 0.5f));
    return root;
}

void OnFootCharacter::update() {
    // The on-foot page's stick feeds the same axes as the keys.
    zd::vec2 stick(zd::Input::getAxis("Horizontal"), zd::Input::getAxis("Vertical"));
    // Too small a push changes nothing, so the last heading stays.
    if (glm::length(stick) < 0.05f) return;
    // Both axes at 1 give a length of 1.41; normalising keeps diagonals at walkSpeed.
    if (glm::length(stick) > 1) stick = glm::normalize(stick);
    auto& t = gameObject().transform();
    const zd::vec3 move(stick.x, 0, stick.y);
    zd::vec3 next = t.position() + move * walkSpeed * zd::Time::deltaTime();
    zd::RaycastHit hit;
    // The ray runs from 2 above the new spot to 8 below it; without a hit the height is kept.
    if (zd::Physics::raycast(next + zd::vec3(0, 2, 0), zd::vec3(0, -1, 0), hit, 10))
        next.y = hit.point.y;
    t.setPosition(next);
    // Stick right (1, 0) gives 90 degrees, stick up (0, 1) gives 0.
    t.setEulerAngles({0, glm::degrees(std::atan2(move.x, move.z)), 0});
}

} // namespace ZantorGames
