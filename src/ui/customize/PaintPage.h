// The paint menu: leads to the body and glass colours and to the disk and
// caliper colours.
#pragma once

#include "ui/customize/CustomizePageBase.h"

namespace ZantorGames {

class PaintPage : public CustomizePageBase {
public:
    PaintPage() : CustomizePageBase(Enums::GarageCameraState::Customize) {}

    void OnBackMainGarage();
    void oonCarsGlassPage();
    void onTyreDiskPage();
    void onSettingPage() { openSettings(); }
};

} // namespace ZantorGames
