#include "flow/SceneVisuals.h"

#include "platform/core/GameObject.h"

namespace ZantorGames {

// The objects already carry the motion; the controls that draw them join once
// the interface platform is linked in.
void SceneVisuals::intro(zd::GameObject&, zd::GameObject&, zd::GameObject&, zd::GameObject&, IntroLoader&) {}

void SceneVisuals::loader(zd::GameObject&, zd::GameObject&) {}

void SceneVisuals::title(zd::GameObject& root, std::string_view text) {
    zd::GameObject::create("title", &root)->setName(std::string("title"));
    (void)text;
}

} // namespace ZantorGames
