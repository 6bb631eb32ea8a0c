// The body and glass colour pickers, with the camera on the
// matching part of the car; the pickers recolour the car and store on their own.
#pragma once

#include "ui/customize/CustomizePageBase.h"

namespace ZantorGames {

class BodyGlassColorPage : public CustomizePageBase {
public:
    BodyGlassColorPage() : CustomizePageBase(Enums::GarageCameraState::BodyColor) {}

    void onBackPaintPage();
    void onSettingsPage() { openSettings(); }
};

} // namespace ZantorGames
