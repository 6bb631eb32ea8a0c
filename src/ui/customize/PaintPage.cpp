/*
 * Moves between the customisation hub above the paint menu and the two colour pages below it.
 */
#include "ui/customize/PaintPage.h"

#include "ui/customize/BodyGlassColorPage.h"
#include "ui/customize/CustomizePage.h"
#include "ui/customize/TyreDiskColorPage.h"

namespace ZantorGames {

void PaintPage::OnBackMainGarage() { goTo<CustomizePage>(*this); }
void PaintPage::oonCarsGlassPage() { goTo<BodyGlassColorPage>(*this); }
void PaintPage::onTyreDiskPage() { goTo<TyreDiskColorPage>(*this); }

} // namespace ZantorGames
