// What the flow's scenes look like: the intro's logo and spinner, the loading
// circle, a scene's title. Kept apart from the scenes' wiring so the flow
// runs the same with or without a screen.
#pragma once

#include <string_view>

namespace zd {
class GameObject;
}

namespace ZantorGames {

class IntroLoader;

struct SceneVisuals {
    static void intro(zd::GameObject& root, zd::GameObject& logo, zd::GameObject& holder, zd::GameObject& icon,
                      IntroLoader& loader);
    static void loader(zd::GameObject& page, zd::GameObject& circle);
    static void title(zd::GameObject& root, std::string_view text);
};

} // namespace ZantorGames
