/*
 * Routes the hub's buttons: back goes up to the garage's main page, the other four go down to
 * paint, wheels, suspension and systems.
 */
#include "ui/customize/CustomizePage.h"

#include "ui/customize/PaintPage.h"
#include "ui/customize/SuspensionPage.h"
#include "ui/customize/SystemPage.h"
#include "ui/customize/WheelsChoosePage.h"
#include "ui/mainmenu/MainMenuPage.h"

namespace ZantorGames {

void CustomizePage::onBackMainManu() { goTo<MainMenuPage>(*this); }
void CustomizePage::OnPaintPage() { goTo<PaintPage>(*this); }
void CustomizePage::onWheelsPage() { goTo<WheelsChoosePage>(*this); }
void CustomizePage::onSuspensionPage() { goTo<SuspensionPage>(*this); }
void CustomizePage::onSystemPage() { goTo<SystemPage>(*this); }

} // namespace ZantorGames
