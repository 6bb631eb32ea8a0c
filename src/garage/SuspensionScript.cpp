#include "garage/SuspensionScript.h"

#include "platform/core/GameObject.h"

namespace ZantorGames {

void SuspensionScript::fixedUpdate() { follow(); }

void SuspensionScript::follow() {
    zd::GameObject* up = AbsorberUp.get();
    zd::GameObject* down = AbsorberDown.get();
    if (!up || !down) return;
    // Both halves keep the assembly's forward as their up, so they never roll.
    const zd::vec3 hint = transform().forward();
    up->transform().lookAt(down->transform().position(), hint);
    down->transform().lookAt(up->transform().position(), hint);
    if (zd::GameObject* spring = Spring.get()) {
        float d = glm::distance(up->transform().position(), down->transform().position());
        spring->transform().setLocalScale({1, 1, springScaleFor(d)});
    }
}

} // namespace ZantorGames
