// Builds the customisation pages under the garage menu's canvas and plugs the
// hub into the main page's customise button. Call it before the menu's page
// engine collects its pages.
#pragma once

namespace zd {
class GameObject;
}

namespace ZantorGames {

class CustomizePage;

CustomizePage* buildCustomizePages(zd::GameObject* canvasRoot);

} // namespace ZantorGames
