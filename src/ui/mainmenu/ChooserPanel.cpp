/*
 * Switches panels on and off, skipping those that are not set. Only closeWithClick() clears
 * blockRaycast; closing a panel through setOpen() leaves it as it was.
 */
#include "ui/mainmenu/ChooserPanel.h"

#include "flow/GameManager.h"
#include "flow/MainMenuManager.h"
#include "sounds/SoundEffects.h"

namespace ZantorGames::ChooserPanel {

void setOpen(const zd::Ref<zd::GameObject>& panel, bool open) {
    if (auto* p = panel.get()) p->setActive(open);
}

void closeWithClick(const zd::Ref<zd::GameObject>& panel) {
    SoundEffects::playClick2();
    GameManager::Instance().blockRaycast = false;
    setOpen(panel, false);
}

void showLoader() {
    if (auto* menu = MainMenuManager::instance()) setOpen(menu->loader, true);
}

} // namespace ZantorGames::ChooserPanel
