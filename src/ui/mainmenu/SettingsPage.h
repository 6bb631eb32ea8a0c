// The garage's settings: three graphics quality levels and, through its sound
// component, mute and volume. Back returns to whichever page opened it.
#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "pages/AbstractUIScript.h"

#include <array>

namespace ZantorGames {

class SettingsPage : public AbstractUIScript {
public:
    /// Index i is quality level i + 1.
    std::array<zd::Ref<zd::Toggle>, 3> qualityToggles;
    std::array<zd::Ref<zd::Image>, 3> borderImages;

    void show() override;
    void onBackMainGarage();
    void changeQuality(int quality);
    void showQuality(int quality);
};

} // namespace ZantorGames
