// The garage's touch-driven choosers: the world for free roam, the pursuit difficulty
// and start panel, and the traffic run, each an overlay opened from a small row of
// quick-start items on the main page.
#pragma once

namespace zd {
class GameObject;
}

namespace ZantorGames {
class MainMenuManager;
}

namespace zd::content::garage {

/// Builds the four panels (closed) on the menu canvas and the quick-start row on the main page.
void buildChooserPanels(GameObject* canvas, GameObject* mainPage, ZantorGames::MainMenuManager& registry);

} // namespace zd::content::garage
