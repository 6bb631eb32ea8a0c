/*
 * Looks for the visible page, the driving display first, then the settings panel, then the on-foot
 * page, and passes key presses to that page's own button handlers. The same key can therefore act
 * differently from page to page.
 */
#include "session/SessionKeys.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "session/GameMenuManager.h"
#include "session/GameUIController.h"
#include "session/JoystickUI.h"
#include "session/SettingsPanelScript.h"

namespace ZantorGames {

namespace {
bool pressed(zd::Key key, const char* pad) { return zd::Input::getKeyDown(key) || zd::Input::getButtonDown(pad); }

// Null when the menu, its page set or the page is missing, or when the page is hidden.
template <typename T> T* visiblePage() {
    auto* menu = GameMenuManager::instance();
    T* page = menu && menu->gameMenuPages ? menu->gameMenuPages->getPage<T>() : nullptr;
    return page && page->isVisible() ? page : nullptr;
}
} // namespace

void SessionKeys::update() {
    using zd::Key;
    if (auto* hud = visiblePage<GameUIController>()) {
        if (pressed(Key::Escape, "Start")) return hud->onPause();
        if (pressed(Key::C, "Y")) hud->onSwichCamera();
        if (zd::Input::getKeyDown(Key::M)) hud->onSlowMotion();
        if (zd::Input::getKeyDown(Key::R)) hud->onRefresh();
        if (zd::Input::getKeyDown(Key::L)) {
            // The face on show tells which state the lights button moves to.
            const bool offShowing = hud->lightOffButton && hud->lightOffButton->activeSelf();
            hud->onLightOnOff(offShowing);
        }
        if (pressed(Key::F, "Back")) hud->onWalk();
        // A handler above may have switched pages while its key still counts as pressed. Going on
        // would let one press of F step out and straight back in.
        return;
    }
    if (auto* panel = visiblePage<SettingsPanelScript>()) {
        if (pressed(Key::Escape, "Start")) panel->onResume();
        return;
    }
    if (auto* onFoot = visiblePage<JoystickUI>())
        if (pressed(Key::F, "Back")) onFoot->onBackToCar();
}

} // namespace ZantorGames
