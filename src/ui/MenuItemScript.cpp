/*
 * Shows the enabled item's name and icon in the garage menu, after offering its camera anchor to a
 * replaceable hook; each of the three is skipped on its own when missing.
 */
#include "ui/MenuItemScript.h"

#include "flow/MainMenuManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZantorGames {

std::function<void(zd::GameObject&)>& MenuItemScript::moveGarageCamera() {
    // One slot shared by all items; empty until assigned, which onEnable() checks.
    static std::function<void(zd::GameObject&)> f;
    return f;
}

void MenuItemScript::onEnable() {
    auto* manager = MainMenuManager::instance();
    if (!manager) return; // only the garage has a menu title
    if (auto* anchor = cameraHolder.get())
        if (auto& move = moveGarageCamera()) move(*anchor);
    if (auto* title = manager->menuName.get()) title->setText(menuName);
    if (auto* picture = manager->menuImage.get()) picture->sprite = menuIconSprite;
}

} // namespace ZantorGames
