// The traffic scenes' canvas: the run's display with its touch pedals, the
// count-down, the pause menu with its options, the results panel and the loader.
#pragma once

namespace zd {
class GameObject;
}

namespace ZantorGames {

/// Builds the canvas and its screen components; returns the canvas root.
zd::GameObject* buildTrafficScreens();

} // namespace ZantorGames
