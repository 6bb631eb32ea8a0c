// The Game scene's other pages: the loader, the pause panel with assists, units,
// drive layout, control scheme, quality and sound, and the on-foot page.
#pragma once

namespace zd {
class GameObject;
}

namespace ZantorGames {

class AbstractUIScript;

AbstractUIScript* buildLoaderPage(zd::GameObject* canvas);
AbstractUIScript* buildPausePanel(zd::GameObject* canvas);
AbstractUIScript* buildOnFootPage(zd::GameObject* canvas);
AbstractUIScript* buildNoConnectionPage(zd::GameObject* canvas);

} // namespace ZantorGames
