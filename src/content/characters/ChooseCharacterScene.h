// The ChooseCharacter scene: the characters in a row along the depth axis on a
// lit stage, the camera rig with the selection component, the glow panel under
// the chosen one, and the screen with its drag area, start button and loading overlay.
#pragma once

namespace zd {
class SceneManager;
}

namespace zd::content {

/// Registers (or replaces) the scene named "ChooseCharacter". Needs the character templates.
void registerChooseCharacterScene(SceneManager& scenes);

} // namespace zd::content
