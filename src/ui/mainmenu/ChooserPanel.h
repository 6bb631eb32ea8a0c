// What the garage's touch-driven choosers share: opening and closing the main menu
// manager's panels, and leaving a chooser with the garage camera taking taps again.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ZantorGames {

namespace ChooserPanel {

/// Shows or hides one of the garage's panels (nothing when it is not there).
void setOpen(const zd::Ref<zd::GameObject>& panel, bool open);
/// The click, the garage camera back on taps, and the panel closed.
void closeWithClick(const zd::Ref<zd::GameObject>& panel);
/// The main menu manager's loading overlay.
void showLoader();

} // namespace ChooserPanel

} // namespace ZantorGames
