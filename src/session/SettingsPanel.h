// The pause panel's graphics-quality buttons and sound switch: replays the saved
// quality's button at start and takes quality presses from the input registry.
#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/core/Component.h"

namespace ZantorGames {

class SettingsPanel : public zd::Component {
public:
    zd::Ref<zd::Button> low, medium, high;
    zd::Ref<zd::Toggle> soundToggle;

    void start() override;
    void update() override;
};

} // namespace ZantorGames
