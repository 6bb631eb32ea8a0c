// Keeps the mute switch, the volume slider, the stored sound options and the
// engine's global audio in step; a slider at 0 is the same as muted.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace ZantorGames {

class SoundSlider : public zd::Component {
public:
    zd::Ref<zd::Toggle> muteToggle;   ///< on = sound off
    zd::Ref<zd::Slider> volumeSlider; ///< 0..1

    void onEnable() override;
    void onMute(bool state);
    void onSoundVolume(float volume);

private:
    void setMuteQuietly(bool on);
    void setSliderQuietly(float value);

    int _muteListener = 0;
    int _sliderListener = 0;
};

} // namespace ZantorGames
