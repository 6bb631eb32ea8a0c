/*
 * Builds a strip with a text and a leave button on the canvas, then copies the manager's status
 * text into it each frame. The text also controls visibility: the strip is shown while there is
 * something to say and hidden when the text is empty.
 */
#include "arena/ArenaStatusPanel.h"

#include "arena/ArenaManager.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "sounds/SoundEffects.h"

namespace ZantorGames {

ArenaStatusPanel* ArenaStatusPanel::create(zd::GameObject& canvas, ArenaManager& manager) {
    using zd::vec2;
    zd::GameObject* strip =
        zd::ui::createObject("ArenaStatusPanel", &canvas, vec2(0.5f, 1), vec2(0, -185), vec2(760, 70));
    zd::ui::createImage("Backdrop", strip, vec2(0.5f), vec2(0), vec2(760, 70), zd::vec4(0.05f, 0.06f, 0.08f, 0.8f));
    auto* text = zd::ui::createText("arenaStatus", strip, vec2(0, 0.5f), vec2(20, 0), vec2(500, 50), "", 24);
    text->color = zd::vec4(1);
    auto* button = zd::ui::createButton("onLeaveArena", strip, vec2(1, 0.5f), vec2(-12, 0), vec2(200, 52), "GARAGE");
    // The component sits on the canvas, not on the strip it hides, so switching the strip off does
    // not switch off the object that must show it again.
    auto* panel = canvas.addComponent<ArenaStatusPanel>();
    panel->arenaStatus = text;
    panel->holder = strip;
    panel->manager = &manager;
    // The listener holds a reference it checks on each click, so a click after the panel is gone
    // does nothing.
    zd::Ref<ArenaStatusPanel> ref = panel;
    button->onClick.addListener([ref] {
        if (auto* p = ref.get()) p->onLeaveArena();
    });
    return panel;
}

void ArenaStatusPanel::onLeaveArena() {
    SoundEffects::playClick2();
    GameManager::Instance().backToGarage(false);
}

void ArenaStatusPanel::update() {
    auto* m = manager.get();
    // The no-connection page says it itself, with its own way back.
    const bool pageSaysIt = m && m->phase() == ArenaManager::Phase::NoConnection;
    const std::string status = m && !pageSaysIt ? m->statusText() : std::string();
    if (auto* text = arenaStatus.get()) text->setText(status);
    // The states are compared first, so setActive() is called only when the strip is shown with no
    // text or hidden with some.
    if (auto* h = holder.get())
        if (h->activeSelf() == status.empty()) h->setActive(!status.empty());
}

} // namespace ZantorGames
