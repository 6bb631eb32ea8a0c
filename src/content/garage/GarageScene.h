// The Garage scene: the hall with the five showroom cars, the character, the
// garage camera and the garage menu, registered over the flow's shell.
#pragma once

namespace zd {
class SceneManager;
}

namespace zd::content {

/// Registers "Garage"; call after the flow's scenes so it replaces their shell.
void registerGarageScene(SceneManager& scenes);
/// Builds the scene's content into the scene being built.
void buildGarageScene();

} // namespace zd::content
