/*
 * Wraps the platform's UI factory so that the game's pages share one look for layers, panels,
 * buttons, labels and result cards. The larger pieces are made from the smaller ones: a button is
 * a panel with a label inside, and a result card is a panel with a title and a picture. Each
 * helper parents what it makes to the object it is given and returns the part a caller is likely
 * to fill or change later.
 */
#include "content/game/GameUiKit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiFactory.h"

namespace ZantorGames::GameUiKit {

// Made as a point in the middle first, then its anchors are moved to the parent's opposite
// corners, so it follows the parent's size.
zd::GameObject* stretched(const std::string& name, zd::GameObject* parent) {
    auto* o = zd::ui::createObject(name, parent, zd::vec2(0.5f), zd::vec2(0), zd::vec2(0));
    auto& r = zd::RectTransform::of(*o);
    r.anchorMin = zd::vec2(0);
    r.anchorMax = zd::vec2(1);
    // With spread anchors this is added to the parent's size, so zero gives exactly 1920 by 1080
    // inside a parent of 1920 by 1080.
    r.sizeDelta = zd::vec2(0);
    return o;
}

zd::Image* panel(const std::string& name, zd::GameObject* parent, zd::vec2 anchor, zd::vec2 position, zd::vec2 size,
                 zd::vec4 color) {
    auto* image = zd::ui::createImage(name, parent, anchor, position, size, color);
    image->sprite = zd::sprites::roundedRect(64, 64, 18);
    // Slicing stretches only the middle of the 64-pixel sprite, so the corners keep their shape at
    // any panel size.
    image->type = zd::ImageType::Sliced;
    return image;
}

zd::Button* button(const std::string& handler, zd::GameObject* parent, zd::vec2 anchor, zd::vec2 position,
                   zd::vec2 size, const std::string& caption, std::function<void()> onClick, zd::vec4 color) {
    auto* image = panel(handler, parent, anchor, position, size, color);
    auto* b = image->gameObject().addComponent<zd::Button>();
    // The caption's size follows the button's height: the garage button, 64 high, gets 17, and one
    // 80 high would get 22.
    label("Label", &image->gameObject(), zd::vec2(0.5f), zd::vec2(0), size, caption, size.y > 70 ? 22 : 17);
    b->onClick.addListener(std::move(onClick));
    return b;
}

zd::Text* label(const std::string& name, zd::GameObject* parent, zd::vec2 anchor, zd::vec2 position, zd::vec2 size,
                const std::string& text, float fontSize, zd::TextAnchor alignment, zd::vec4 color) {
    auto* t = zd::ui::createText(name, parent, anchor, position, size, text, fontSize);
    t->alignment = alignment;
    t->color = color;
    // Text stays on one line even when it is longer than the box.
    t->wrap = false;
    return t;
}

ResultCard resultCard(zd::GameObject* page, float height, const std::string& title, float titleHeight, float titleSize,
                      zd::vec4 titleColor) {
    auto* card = panel("Card", page, zd::vec2(0.5f), zd::vec2(0), zd::vec2(760, height), zd::vec4(0.07f, 0.08f, 0.1f, 0.94f));
    zd::GameObject* c = &card->gameObject();
    label("Title", c, zd::vec2(0.5f, 1), zd::vec2(0, -20), zd::vec2(700, titleHeight), title, titleSize,
          zd::TextAnchor::MiddleCenter, titleColor);
    auto* icon = zd::ui::createImage("carIcon", c, zd::vec2(0, 0.5f), zd::vec2(30, 20), zd::vec2(280, 140));
    icon->preserveAspect = true;
    return {c, icon};
}

// Caption and value share `y`, measured from the card's middle, so a caller stacks rows by
// lowering it. The value's object carries the plain field name and the caption's adds a suffix.
zd::Text* resultRow(zd::GameObject* card, const std::string& field, const std::string& caption, float y,
                    float captionWidth, const std::string& value, float valueSize) {
    label(field + "Caption", card, zd::vec2(0.5f), zd::vec2(60, y), zd::vec2(captionWidth, 40), caption, 22,
          zd::TextAnchor::MiddleLeft, zd::vec4(1, 1, 1, 0.75f));
    return label(field, card, zd::vec2(0.5f), zd::vec2(270, y), zd::vec2(150, 40), value, valueSize,
                 zd::TextAnchor::MiddleRight);
}

zd::Button* garageButton(zd::GameObject* card, const std::string& handler, std::function<void()> onClick) {
    return button(handler, card, zd::vec2(0.5f, 0), zd::vec2(0, 30), zd::vec2(280, 64), "GARAGE", std::move(onClick),
                  kAccent);
}

} // namespace ZantorGames::GameUiKit
