/*
 * Passes each change of the mute switch or the slider to the profile and the audio listener, then
 * sets the other control to match. Each control's change event leads back into this class, so the
 * code sets both only through the quiet setters; otherwise the two handlers would keep calling
 * each other. onEnable() sets the controls alone and leaves the audio listener as it is.
 */
#include "ui/mainmenu/SoundSlider.h"

#include "data/PlayerModel.h"
#include "platform/audio/AudioListener.h"
#include "sounds/SoundEffects.h"

#include <type_traits>

namespace ZantorGames {

namespace {
/// Sets a control's value with its handler detached, then attaches the handler again.
template <typename Control, typename Value, typename Handler>
void setQuietly(Control* control, int& listener, Value value, Handler handler) {
    if (!control) return;
    control->onValueChanged.removeListener(listener);
    if constexpr (std::is_same_v<Value, bool>) control->setIsOn(value);
    else control->setValue(value);
    // The new handle replaces the old one, so the next quiet change detaches the right handler.
    listener = control->onValueChanged.addListener(std::move(handler));
}
} // namespace

void SoundSlider::setMuteQuietly(bool on) {
    zd::Ref<SoundSlider> self(this);
    setQuietly(muteToggle.get(), _muteListener, on, [self](bool state) {
        if (auto* me = self.get()) me->onMute(state);
    });
}

void SoundSlider::setSliderQuietly(float value) {
    zd::Ref<SoundSlider> self(this);
    setQuietly(volumeSlider.get(), _sliderListener, value, [self](float v) {
        if (auto* me = self.get()) me->onSoundVolume(v);
    });
}

void SoundSlider::onEnable() {
    auto& profile = PlayerModel::instance();
    bool off = profile.soundOFF();
    setMuteQuietly(off);
    setSliderQuietly(off ? 0.0f : profile.soundVolume());
}

// Muting moves the slider to 0 without storing that 0: with a stored volume of 0.7 the slider
// drops to 0, and unmuting puts it back at 0.7.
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
