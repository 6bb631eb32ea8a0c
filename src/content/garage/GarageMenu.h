// The garage menu: one canvas with the page engine over the main page, the mode
// start pages, the settings, the no-connection page and the loader.
#pragma once

namespace zd {
class GameObject;
}

namespace ZantorGames {
class MainMenuPage;
}

namespace zd::content::garage {

struct GarageMenu {
    GameObject* canvas = nullptr;
    ZantorGames::MainMenuPage* mainPage = nullptr;
    GameObject* changeCarsUI = nullptr;
    GameObject* joystick = nullptr;
};

GarageMenu buildGarageMenu();

} // namespace zd::content::garage
