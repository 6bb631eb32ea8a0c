/*
 * Builds the advert card as a canvas with a backdrop, band, texts and a hidden skip button, then
 * hands the changing parts to a HouseAdCardView on the same root. From then on the view's update()
 * polls the service for the time left, the time shown and whether a skip is allowed. The button
 * only calls back into the service, which decides whether the skip takes effect.
 */
#include "platform/ads/HouseAdCard.h"

#include "platform/ads/AdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

#include <cmath>
#include <fmt/format.h>

namespace zd::ads {
namespace {

Text* label(const char* name, GameObject* parent, vec2 anchor, vec2 size, const std::string& text, float fontSize,
            TextAnchor align = TextAnchor::MiddleCenter) {
    auto* t = ui::createText(name, parent, anchor, vec2(0), size, text, fontSize);
    t->alignment = align;
    t->color = vec4(0.95f, 0.95f, 0.97f, 1);
    return t;
}

} // namespace

const std::vector<std::string>& HouseAdPresenter::modeTaglines() {
    static const std::vector<std::string> lines = {
        "Free roam six open worlds and take timed deliveries",
        "Outrun the police through levels of three difficulties",
        "Weave through night or sunny highway traffic for cash",
        "Ram your way to the top of the online arena",
    };
    return lines;
}

void HouseAdPresenter::present(AdService& service, const std::string& placement) {
    // Takes down any earlier card first, so two never stack and _card refers to the one on screen.
    dismiss();
    Canvas* canvas = ui::createCanvas("HouseAdvert");
    canvas->sortingOrder = 1000; // above every menu and the head-up display
    GameObject* root = &canvas->gameObject();
    GameObject::dontDestroyOnLoad(root);
    _card = root;

    // The backdrop takes every touch, so nothing under the card reacts.
    auto* backdrop = ui::createImage("adBackdrop", root, vec2(0.5f), vec2(0), vec2(100), vec4(0.05f, 0.06f, 0.1f, 0.97f));
    backdrop->rectTransform().stretch();
    ui::createImage("adBand", root, vec2(0.5f, 0.62f), vec2(0), vec2(1280, 150), vec4(0.85f, 0.25f, 0.1f, 1));
    label("adTitle", root, vec2(0.5f, 0.62f), vec2(1100, 130), "ZANTOR DRIVE", 88);
    auto* tagline = label("adTagline", root, vec2(0.5f, 0.42f), vec2(1100, 80), "", 34);
    label("adPlacement", root, vec2(0.5f, 0.3f), vec2(1100, 40),
          placement == "rewardedVideo" ? "Watch to the end for your reward" : "Five cars. Four ways to drive.", 22)
        ->color = vec4(0.8f, 0.8f, 0.85f, 1);
    auto* countdown = label("adCountdown", root, vec2(0.06f, 0.92f), vec2(120, 60), "", 40, TextAnchor::MiddleLeft);
    Button* skip = ui::createButton("skipAd", root, vec2(0.92f, 0.92f), vec2(0), vec2(170, 60), "Skip");
    // The handler holds the service by reference, so the service must outlive the card.
    skip->onClick.addListener([&service] { service.skip(); });
    skip->gameObject().setActive(false);

    auto* view = root->addComponent<HouseAdCardView>();
    view->service = &service;
    view->countdown = countdown;
    view->tagline = tagline;
    view->skipButton = &skip->gameObject();
    view->taglines = modeTaglines();
    // Fills the empty count-down and tagline at once if the service already counts as showing;
    // otherwise a later update() does.
    view->update();
}

void HouseAdPresenter::dismiss() {
    if (auto* card = _card.get()) GameObject::destroy(card);
    // Clearing the reference makes a second dismiss() harmless.
    _card.reset();
}

void HouseAdCardView::update() {
    if (!service || !service->isShowing()) return;
    // Rounding up shows 5 at 4.2 seconds left and reaches 0 only when no time remains.
    if (auto* t = countdown.get()) t->setText(fmt::format("{}", static_cast<int>(std::ceil(service->secondsLeft()))));
    if (auto* t = tagline.get(); t && !taglines.empty()) {
        // At 1.5 seconds a line, 3.2 seconds shown gives index 2; with four lines, the modulo
        // returns to the first at 6 seconds.
        auto i = static_cast<size_t>(service->shownSeconds() / taglineSeconds) % taglines.size();
        t->setText(taglines[i]);
    }
    // Touches the button only when its state differs from what the service allows.
    if (auto* b = skipButton.get(); b && service->canSkip() != b->activeSelf()) b->setActive(service->canSkip());
}

} // namespace zd::ads
