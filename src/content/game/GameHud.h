// The head-up display page of the Game scene: speedometer with the rev arc and
// needle, timer, level and stars, health, the action buttons and the three touch
// control sub-pages.
#pragma once

#include <array>

namespace zd {
class GameObject;
class RectTransform;
} // namespace zd

namespace ZantorGames {

class GameUIController;

struct GameHudParts {
    GameUIController* hud = nullptr;
    std::array<zd::RectTransform*, 3> needlePoints{};
    zd::RectTransform* needle = nullptr;
};

GameHudParts buildGameHud(zd::GameObject* canvas);

} // namespace ZantorGames
