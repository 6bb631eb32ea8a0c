#include "ui/mainmenu/SoundSlider.h"

#include "data/PlayerModel.h"
#include "platform/audio/AudioListener.h"
#include "session/SoundEffects.h"

namespace ZantorGames {

void SoundSlider::setMuteQuietly(bool on) {
    auto* toggle = muteToggle.get();
    if (!toggle) return;
    toggle->onValueChanged.removeListener(_muteListener);
    toggle->setIsOn(on);
    zd::Ref<SoundSlider> self(this);
    _muteListener = toggle->onValueChanged.addListener([self](bool state) {
        if (auto* me = self.get()) me->onMute(state);
    });
}

void SoundSlider::setSliderQuietly(float value) {
    auto* slider = volumeSlider.get();
    if (!slider) return;
    slider->onValueChanged.removeListener(_sliderListener);
    slider->setValue(value);
    zd::Ref<SoundSlider> self(this);
    _sliderListener = slider->onValueChanged.addListener([self](float v) {
        if (auto* me = self.get()) me->onSoundVolume(v);
    });
}

void SoundSlider::onEnable() {
    auto& profile = PlayerModel::instance();
    bool off = profile.soundOFF();
    setMuteQuietly(off);
    setSliderQuietly(off ? 0.0f : profile.soundVolume());
}

void SoundSlider::onMute(bool state) {
    SoundEffects::playClick2();
    auto& profile = PlayerModel::instance();
    profile.setSoundOFF(state);
    zd::AudioListener::setPause(state);
    // Unmuting brings back the volume from before muting.
    setSliderQuietly(state ? 0.0f : profile.soundVolume());
}

void SoundSlider::onSoundVolume(float volume) {
    PlayerModel::instance().setSoundVolume(volume);
    zd::AudioListener::setVolume(volume);
    setMuteQuietly(volume == 0);
    onMute(volume == 0);
}

} // namespace ZantorGames
