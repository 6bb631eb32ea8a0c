/*
 * Leads from the disk and caliper pickers back to the paint menu.
 */
#include "ui/customize/TyreDiskColorPage.h"

#include "ui/customize/PaintPage.h"

namespace ZantorGames {

void TyreDiskColorPage::onBackPaintPage() { goTo<PaintPage>(*this); }

} // namespace ZantorGames
