// The arena's parts of the Game scene: the score board on the head-up display and the
// win and lose pages, in the house style of the other in-game pages.
#pragma once

#include <vector>

namespace zd {
class GameObject;
}

namespace ZantorGames {

class AbstractUIScript;
class ArenaDashboardUI;
class GameUIController;

struct ArenaPagesParts {
    ArenaDashboardUI* board = nullptr;
    std::vector<AbstractUIScript*> pages;
};

ArenaPagesParts buildArenaPages(zd::GameObject* canvas, GameUIController& hud);

} // namespace ZantorGames
