// What every customisation page shares: the garage camera view it asks for when
// it opens (none keeps the camera where the last page left it), the click before
// each page change, and the settings button that comes back here.
#pragma once

#include "data/Enums.h"
#include "pages/AbstractUIScript.h"
#include "ui/mainmenu/StartMode.h"

#include <optional>

namespace ZantorGames {

class CustomizePageBase : public AbstractUIScript {
public:
    void show() override;
    /// Settings come back to this page through the engine's one-step history.
    void openSettings();

protected:
    explicit CustomizePageBase(std::optional<Enums::GarageCameraState> view) : _view(view) {}

private:
    std::optional<Enums::GarageCameraState> _view;
};

} // namespace ZantorGames
