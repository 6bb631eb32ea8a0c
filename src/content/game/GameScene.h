// The Game scene: the session, its cameras, the vehicle package's scene manager and
// inputs, and the in-game canvas with its pages. The open world is loaded into it.
#pragma once

namespace zd {
class Engine;
}

namespace ZantorGames {

void buildGameScene();
/// Registers "Game" over the flow's shell, marks the worlds' start markers for the
/// session, connects the pressed-item registry and installs the game's state for
/// the vehicle package. Call after the flow's scenes are registered.
void registerGameScene(zd::Engine& engine);

} // namespace ZantorGames
