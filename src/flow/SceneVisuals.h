// What the flow's scenes look like: a full-screen canvas, the intro's logo and
// spinner, the loading page, a scene's title. Kept apart from the scenes'
// wiring, which holds the behaviour.
#pragma once

#include <functional>
#include <string_view>

namespace zd {
class GameObject;
}

namespace ZantorGames {

struct SceneVisuals {
    /// A canvas with a dark backdrop under `root`; the scene's controls go under it.
    static zd::GameObject* screen(zd::GameObject& root, const char* name);
    static void logo(zd::GameObject& logo);
    /// The holder sits low on the screen; the icon turns, and a ring of dots shows the turn.
    static void spinner(zd::GameObject& holder, zd::GameObject& icon);
    static void loader(zd::GameObject& page, zd::GameObject& circle);
    /// A bar under the loading page that follows `progress` (0..1) each frame.
    static void progressBar(zd::GameObject& page, std::function<float()> progress);
    static void title(zd::GameObject& root, std::string_view text);
};

} // namespace ZantorGames
