// Small layout helpers the Game scene's pages share: stretched layers, dark
// rounded panels, round icon buttons bound to a handler, labels.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace zd {
class Button;
class GameObject;
class Image;
} // namespace zd

namespace ZantorGames::GameUiKit {

inline const zd::vec4 kPanel{0.05f, 0.06f, 0.08f, 0.62f};
inline const zd::vec4 kAccent{1.0f, 0.56f, 0.12f, 1};
inline const zd::vec4 kButton{0.12f, 0.13f, 0.16f, 0.78f};

/// An empty object covering its whole parent.
zd::GameObject* stretched(const std::string& name, zd::GameObject* parent);
zd::Image* panel(const std::string& name, zd::GameObject* parent, zd::vec2 anchor, zd::vec2 position, zd::vec2 size,
                 zd::vec4 color = kPanel);
/// A rounded button named after its handler, with a caption.
zd::Button* button(const std::string& handler, zd::GameObject* parent, zd::vec2 anchor, zd::vec2 position,
                   zd::vec2 size, const std::string& caption, std::function<void()> onClick,
                   zd::vec4 color = kButton);
zd::Text* label(const std::string& name, zd::GameObject* parent, zd::vec2 anchor, zd::vec2 position, zd::vec2 size,
                const std::string& text, float fontSize, zd::TextAnchor alignment = zd::TextAnchor::MiddleCenter,
                zd::vec4 color = zd::vec4(1));

/// A result page's dark card, 760 wide in the middle of `page`: the title across its top
/// and the player's car on its left.
struct ResultCard {
    zd::GameObject* card = nullptr;
    zd::Image* carIcon = nullptr;
};
ResultCard resultCard(zd::GameObject* page, float height, const std::string& title, float titleHeight, float titleSize,
                      zd::vec4 titleColor);
/// One figure of a result card beside the car: its caption, then the value, which is returned.
zd::Text* resultRow(zd::GameObject* card, const std::string& field, const std::string& caption, float y,
                    float captionWidth, const std::string& value, float valueSize);
/// The result card's way out, at the bottom, named after its handler.
zd::Button* garageButton(zd::GameObject* card, const std::string& handler, std::function<void()> onClick);

} // namespace ZantorGames::GameUiKit
