#include "session/CharacterCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "session/GameScript.h"

namespace ZantorGames {

void CharacterCamera::lateUpdate() {
    auto* game = GameScript::instance();
    zd::GameObject* character = game ? game->dynamicCharacter() : nullptr;
    if (!character) return;
    auto& target = character->transform();
    const zd::vec3 back = target.rotation() * zd::vec3(0, 0, -distance);
    const zd::vec3 eye = target.position() + back + zd::vec3(0, height, 0);
    const zd::vec3 look = target.position() + zd::vec3(0, 1.2f, 0);
    gameObject().transform().setPositionAndRotation(eye, zd::lookRotation(glm::normalize(look - eye)));
}

} // namespace ZantorGames
