// The customisation hub reached from the garage's main page: paint, wheels,
// suspension and assist systems, with the camera on the whole car.
#pragma once

#include "platform/core/Registration.h"

#include "ui/customize/CustomizePageBase.h"

namespace ZantorGames {

class CustomizePage : public CustomizePageBase {
public:
    CustomizePage() : CustomizePageBase(Enums::GarageCameraState::Customize) {}

    void onBackMainManu();
    void OnPaintPage();
    void onWheelsPage();
    void onSuspensionPage();
    void onSystemPage();
    void onSettingPage() { openSettings(); }

    /// The main page's customise button opens this hub while it lives.
    zd::Registration opener;
};

} // namespace ZantorGames
