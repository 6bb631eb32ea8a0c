// The disk and caliper colour pickers, with the camera on the
// matching part of the car; the pickers recolour the car and store on their own.
#pragma once

#include "ui/customize/CustomizePageBase.h"

namespace ZantorGames {

class TyreDiskColorPage : public CustomizePageBase {
public:
    TyreDiskColorPage() : CustomizePageBase(Enums::GarageCameraState::Wheel) {}

    void onBackPaintPage();
    void onSettingsPage() { openSettings(); }
};

} // namespace ZantorGames
