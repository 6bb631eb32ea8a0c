/*
 * Builds the look of the flow's scenes from canvases, images and texts in code. The public
 * functions place objects the caller has already made and parented, then add children to them. Two
 * small components keep the result moving: SpinnerDots turns an icon's angle into dot brightness,
 * and ProgressFill copies a polled value into a bar. Neither drives the motion itself, so the icon
 * must be turned and the progress supplied from outside.
 */
#include "flow/SceneVisuals.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ZantorGames {
namespace {

using zd::vec2;
using zd::vec4;

const vec4 kBackdrop(0.06f, 0.07f, 0.1f, 1);
const vec4 kAccent(0.95f, 0.45f, 0.12f, 1);
const vec4 kLight(0.93f, 0.94f, 0.97f, 1);

/// Centred light text for the dark screens of the flow.
zd::Text* label(const char* name, zd::GameObject* parent, vec2 anchor, vec2 position, vec2 size, std::string text,
                float fontSize, vec4 color = kLight) {
    auto* t = zd::ui::createText(name, parent, anchor, position, size, text, fontSize);
    t->alignment = zd::TextAnchor::MiddleCenter;
    t->color = color;
    return t;
}

/// Shows a spinner's turn: of a ring of dots, the one under the icon's angle is bright.
class SpinnerDots : public zd::Component {
public:
    zd::Ref<zd::GameObject> icon;
    std::vector<zd::Ref<zd::Image>> dots;

    void lateUpdate() override {
        auto* i = icon.get();
        // An empty ring would make the step below a division by zero.
        if (!i || dots.empty()) return;
        // Negated because the spinners turn towards negative z, while the dots are numbered
        // clockwise.
        float angle = -i->transform().localEulerAngles().z;
        if (!std::isfinite(angle)) return; // no dot to light from a NaN
        float step = 360.0f / static_cast<float>(dots.size());
        // The inner fmod and the added 360 make negative angles positive; the outer fmod brings an
        // exact 360 back to 0, which keeps the index inside the ring. With 8 dots the step is 45,
        // so an icon at z = 260 gives -260, then 100, and lights dot 2.
        int lit = static_cast<int>(std::floor(std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f) / step));
        for (size_t d = 0; d < dots.size(); ++d) {
            // A short tail behind the bright dot reads as motion.
            int behind = (lit - static_cast<int>(d) + static_cast<int>(dots.size())) % static_cast<int>(dots.size());
            // Alpha is 1 for the lit dot, 0.4 and 0.25 for the two behind it and 0.15 for the
            // others. The count wraps: with dot 1 lit, dot 7 is (1 - 7 + 8) % 8 = 2 behind.
            float a = behind == 0 ? 1.0f : behind < 3 ? 0.55f - 0.15f * static_cast<float>(behind) : 0.15f;
            if (auto* img = dots[d].get()) img->color = vec4(kAccent.x, kAccent.y, kAccent.z, a);
        }
    }
};

} // namespace


zd::GameObject* SceneVisuals::screen(zd::GameObject& root, const char* name) {
    zd::Canvas* canvas = zd::ui::createCanvas(name);
    canvas->gameObject().transform().setParent(&root.transform(), false);
    auto* backdrop = zd::ui::createImage("backdrop", &canvas->gameObject(), vec2(0.5f), vec2(0), vec2(100), kBackdrop);
    // Stretching makes the backdrop follow the canvas, so the size of 100 given above is only a
    // starting value.
    backdrop->rectTransform().stretch();
    return &canvas->gameObject();
}

namespace {

/// Fills an image as far as a load has come.
class ProgressFill : public zd::Component {
public:
    std::function<float()> progress;
    zd::Ref<zd::Image> fill;
    void lateUpdate() override {
        // A missing image or callback leaves the bar as it is; values outside 0..1 are clamped.
        if (auto* f = fill.get(); f && progress) f->fillAmount = std::clamp(progress(), 0.0f, 1.0f);
    }
};

void place(zd::GameObject& object, vec2 anchor, vec2 size) {
    // Takes the parent's layer, so the object must already have a parent: it is dereferenced
    // without a check.
    object.setLayer(object.transform().parent()->gameObject().layer());
    zd::RectTransform::of(object).place(anchor, vec2(0), size);
}

void addSpinner(zd::GameObject& holder, zd::GameObject& icon) {
    auto* spinner = holder.addComponent<SpinnerDots>();
    spinner->icon = &icon;
    // Made on the first call and shared by the dots of every later spinner.
    static const zd::SpritePtr dot = zd::sprites::circle(32);
    const int count = 8;
    for (int d = 0; d < count; ++d) {
        float a = glm::radians(360.0f * static_cast<float>(d) / count);
        // Sine for x and cosine for y put dot 0 at the top and go clockwise: dot 2, at 90 degrees,
        // lands at (26, 0), on the right. SpinnerDots relies on this order.
        auto* img = zd::ui::createImage("dot", &holder, vec2(0.5f), vec2(std::sin(a), std::cos(a)) * 26.0f, vec2(12),
                                       kAccent);
        img->sprite = dot;
        spinner->dots.push_back(img);
    }
}

} // namespace

void SceneVisuals::logo(zd::GameObject& logo) {
    place(logo, vec2(0.5f, 0.55f), vec2(1000, 220));
    zd::ui::createImage("logoBand", &logo, vec2(0.5f), vec2(0, -70), vec2(640, 10), kAccent);
    label("logoText", &logo, vec2(0.5f), vec2(0, 10), vec2(1000, 140), "ZANTOR DRIVE", 104);
    label("logoSub", &logo, vec2(0.5f), vec2(0, -105), vec2(1000, 40), "ZANTOR GAMES", 24, vec4(0.7f, 0.72f, 0.8f, 1));
}

void SceneVisuals::spinner(zd::GameObject& holder, zd::GameObject& icon) {
    place(holder, vec2(0.5f, 0.16f), vec2(80));
    place(icon, vec2(0.5f), vec2(60));
    addSpinner(holder, icon);
}

void SceneVisuals::loader(zd::GameObject& page, zd::GameObject& circle) {
    place(page, vec2(0.5f), vec2(300, 200));
    place(circle, vec2(0.5f, 0.6f), vec2(80));
    // The circle is both holder and icon here, so the dots hang under the object whose angle they
    // show.
    addSpinner(circle, circle);
    label("loadingText", &page, vec2(0.5f, 0.15f), vec2(0), vec2(300, 40), "Loading", 26);
}

void SceneVisuals::progressBar(zd::GameObject& page, std::function<float()> progress) {
    // The negative anchor height puts the bar just below the page's lower edge.
    zd::ui::createImage("loadTrack", &page, vec2(0.5f, -0.1f), vec2(0), vec2(280, 8), vec4(1, 1, 1, 0.15f));
    auto* fill = zd::ui::createImage("loadProgress", &page, vec2(0.5f, -0.1f), vec2(0), vec2(280, 8), kAccent);
    fill->type = zd::ImageType::Filled;
    fill->fillAmount = 0;
    auto* bar = page.addComponent<ProgressFill>();
    // The callback is polled for as long as the page's component lives, so whatever it captures
    // must last that long.
    bar->progress = std::move(progress);
    bar->fill = fill;
}

void SceneVisuals::title(zd::GameObject& root, std::string_view text) {
    zd::GameObject* canvas = screen(root, "TitleCanvas");
    label("title", canvas, vec2(0.5f, 0.5f), vec2(0), vec2(1100, 120), std::string(text), 64);
}

} // namespace ZantorGames
