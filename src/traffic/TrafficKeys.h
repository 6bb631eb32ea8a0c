// Keyboard and gamepad for the traffic run: Esc/Start pauses and resumes, C/Y
// changes the camera view.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ZantorGames {

class Lx_OptionsHandler;
class Lx_GameOverPanel;

class TrafficKeys : public zd::Component {
public:
    zd::Ref<Lx_OptionsHandler> options;
    zd::Ref<zd::GameObject> results; ///< the results content; no pausing once it shows

    void update() override;
    /// The pause button of the display.
    void onPause();
};

} // namespace ZantorGames
