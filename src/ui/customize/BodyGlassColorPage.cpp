/*
 * Leads from the body and glass pickers back to the paint menu.
 */
#include "ui/customize/BodyGlassColorPage.h"

#include "ui/customize/PaintPage.h"

namespace ZantorGames {

void BodyGlassColorPage::onBackPaintPage() { goTo<PaintPage>(*this); }

} // namespace ZantorGames
