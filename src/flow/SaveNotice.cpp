#include "flow/SaveNotice.h"

#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace ZantorGames {

void SaveNotice::install() {
    zd::GameObject* holder = zd::GameObject::create("SaveNotice");
    zd::GameObject::dontDestroyOnLoad(holder);
    holder->addComponent<SaveNotice>();
}

// Made the first time it is needed: a canvas made before the first scene would bring
// an event system of its own into the start-up, and most runs never need this one.
void SaveNotice::showBanner(bool on) {
    if (!banner.get()) {
        if (!on) return;
        zd::Canvas* canvas = zd::ui::createCanvas("SaveNoticeCanvas");
        canvas->sortingOrder = 1100; // above adverts too: it is about the player's progress
        zd::GameObject* root = &canvas->gameObject();
        zd::GameObject::dontDestroyOnLoad(root);
        zd::Text* text = zd::ui::createText("saveNotice", root, zd::vec2(0.5f, 1), zd::vec2(0, -28), zd::vec2(1200, 44), kText, 24);
        text->color = zd::vec4(1, 0.35f, 0.25f, 1);
        banner = root;
    }
    if (banner.get()->activeSelf() != on) banner.get()->setActive(on);
}

void SaveNotice::update() {
    auto& store = zd::prefs();
    bool saved = store.allSaved();
    if (!saved) {
        _sinceTry += zd::Time::unscaledDeltaTime();
        if (_sinceTry >= retrySeconds) {
            _sinceTry = 0;
            saved = store.retrySaving();
        }
    } else {
        _sinceTry = 0;
    }
    showBanner(!saved);
}

} // namespace ZantorGames
