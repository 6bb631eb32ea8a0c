/*
 * Wraps the platform's UI factory so that garage pages share one look. Each helper creates the
 * factory's widget, then overrides its sprite, colour, alignment or font size and returns it for
 * further changes. The title and back button are built from the general label and button helpers,
 * so a change there reaches them too.
 */
#include "content/garage/MenuKit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"

namespace zd::content::garage {
namespace {
// The sprite is made on the first call and shared by every panel afterwards.
const SpritePtr& rounded() {
    static SpritePtr s = sprites::roundedRect(64, 64, 14);
    return s;
}
} // namespace

GameObject* panel(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size, vec4 color) {
    Image* img = ui::createImage(name, parent, anchor, position, size, color);
    img->sprite = rounded();
    // Sliced drawing lets the one small sprite fit any panel size without distorting its rounded
    // corners.
    img->type = ImageType::Sliced;
    return &img->gameObject();
}

GameObject* page(const std::string& name, GameObject* parent) {
    GameObject* root = ui::createObject(name, parent, vec2(0.5f), vec2(0), vec2(0));
    // The zero size given at creation is only a placeholder; stretching makes the page follow its
    // parent.
    RectTransform::of(*root).stretch();
    return root;
}

Text* label(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, vec2 size, const std::string& text,
            float fontSize, vec4 color) {
    Text* t = ui::createText(name, parent, anchor, position, size, text, fontSize);
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    return t;
}

Button* button(const std::string& handler, GameObject* parent, vec2 anchor, vec2 position, vec2 size,
               const std::string& text, std::function<void()> onClick, bool accent) {
    Button* b = ui::createButton(handler, parent, anchor, position, size, text);
    if (auto* img = b->gameObject().getComponent<Image>()) img->color = accent ? kAccent : kButton;
    // The caption size follows the button's height: 56 gives 20 and 66 gives 24, while exactly 60
    // still gives 20.
    if (auto* t = b->gameObject().getComponentInChildren<Text>()) t->fontSize = size.y > 60 ? 24 : 20;
    b->onClick.addListener(std::move(onClick));
    return b;
}

Text* title(GameObject* page, const std::string& text) {
    return label("title", page, vec2(0.5f, 1), vec2(0, -20), vec2(700, 56), text, 36);
}

Button* backButton(const std::string& handler, GameObject* page, std::function<void()> onClick) {
    return button(handler, page, vec2(0, 1), vec2(24, -20), vec2(150, 56), "< Back", std::move(onClick));
}

Toggle* toggle(const std::string& name, GameObject* parent, vec2 anchor, vec2 position, const std::string& text) {
    Toggle* t = ui::createToggle(name, parent, anchor, position, text);
    // The label is found by the child's name, "Text". Without such a child the toggle keeps its
    // own colours; a child that is found must carry a Text component.
    if (auto* l = t->gameObject().transform().find("Text")) l->gameObject().getComponent<Text>()->color = kLight;
    return t;
}

} // namespace zd::content::garage
