/*
 * Runs the common page opening first, then moves the garage camera if the page names a view and a
 * garage exists.
 */
#include "ui/customize/CustomizePageBase.h"

#include "garage/showroom/GarageController.h"
#include "ui/mainmenu/SettingsPage.h"

namespace ZantorGames {

void CustomizePageBase::show() {
    AbstractUIScript::show();
    if (!_view) return;
    if (auto* garage = GarageController::instance()) garage->setCameraState(*_view);
}

void CustomizePageBase::openSettings() { goTo<SettingsPage>(*this); }

} // namespace ZantorGames
