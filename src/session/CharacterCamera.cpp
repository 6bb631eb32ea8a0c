/*
 * Recomputes the camera's pose in each late update from the character's current transform, without
 * smoothing or stored state, and leaves the camera alone while there is no session or character.
 */
#include "session/CharacterCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "garage/CameraClearance.h"
#include "session/GameScript.h"

namespace ZantorGames {

void CharacterCamera::lateUpdate() {
    auto* game = GameScript::instance();
    zd::GameObject* character = game ? game->dynamicCharacter() : nullptr;
    if (!character) return;
    auto& target = character->transform();
    // With the default values the eye sits 5 behind and 2.5 above the character's origin.
    const zd::vec3 back = target.rotation() * zd::vec3(0, 0, -distance);
    const zd::vec3 eye = target.position() + back + zd::vec3(0, height, 0);
    const zd::vec3 look = target.position() + zd::vec3(0, 1.2f, 0);
    // In front of walls, cars and tree crowns between the character and the camera.
    const zd::vec3 clear = CameraClearance::pullIn(look, eye);
    gameObject().transform().setPositionAndRotation(clear, zd::lookRotation(glm::normalize(look - clear)));
}

} // namespace ZantorGames
