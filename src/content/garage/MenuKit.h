// The garage menu's look in one place: dark glass panels, accent buttons bound
// to their handler (and named after it), light labels. Pages are laid out on a
// 1280x720 canvas, which a phone in landscape scales to fit.
#pragma once

#include "platform/core/Math.h"

#include <functional>
#include <string>

namespace zd {
class GameObject;
class Button;
class Image;
class Text;
class Toggle;
} // namespace zd

namespace zd::content::garage {

inline const vec4 kPanel{0.05f, 0.06f, 0.09f, 0.78f};
inline const vec4 kAccent{0.96f, 0.5f, 0.12f, 1};
inline const vec4 kButton{0.16f, 0.19f, 0.26f, 0.95f};
inline const vec4 kLight{0.94f, 0.95f, 0.98f, 1};
inline const vec4 kDim{0.72f, 0.75f, 0.82f, 1};

GameObject* panel(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size,
                  vec4 color = kPanel);
/// A full-screen page root (transparent) under the menu.
GameObject* page(const std::string& name, GameObject* parent);
Text* label(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size, const std::string& text,
            float fontSize = 22, vec4 color = kLight);
/// A button named after its handler; `accent` marks the page's main action.
Button* button(const std::string& handler, GameObject* parent, vec2 anchor, vec2 position, vec2 size,
               const std::string& text, std::function<void()> onClick, bool accent = false);
/// A page's title line at the top centre.
Text* title(GameObject* page, const std::string& text);
/// The back button at the page's top left.
Button* backButton(const std::string& handler, GameObject* page, std::function<void()> onClick);
/// A toggle with a light label (the factory's is for light panels).
Toggle* toggle(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, const std::string& text);

} // namespace zd::content::garage
