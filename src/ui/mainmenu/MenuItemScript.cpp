/*
 * On being enabled, writes its own title and icon into the menu manager's shared widgets and hands
 * its anchor to the camera hook, so the section enabled last is the one on show. Without an anchor
 * the hook is not called.
 */
#include "ui/mainmenu/MenuItemScript.h"

#include "flow/MainMenuManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZantorGames {

zd::Hook<void(zd::GameObject&)>& MenuItemScript::moveGarageCamera() {
    static zd::Hook<void(zd::GameObject&)> h([](zd::GameObject&) {});
    return h;
}

void MenuItemScript::onEnable() {
    auto* manager = MainMenuManager::instance();
    if (!manager) return; // only the garage has a menu title
    if (auto* anchor = cameraHolder.get()) moveGarageCamera()(*anchor);
    if (auto* title = manager->menuName.get()) title->setText(menuName);
    if (auto* picture = manager->menuImage.get()) picture->sprite = menuIconSprite;
}

} // namespace ZantorGames
