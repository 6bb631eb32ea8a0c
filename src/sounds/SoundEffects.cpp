/*
 * Routes static sound calls to whichever component last woke up, which plays them through the
 * audio source found on its own object. Clips play as one-shots, so quick clicks overlap instead
 * of cutting each other off. Muting works on the shared mixer instead and needs no live component.
 */
#include "sounds/SoundEffects.h"

#include "data/PlayerModel.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ZantorGames {

zd::Ref<SoundEffects> SoundEffects::_instance;

void SoundEffects::awake() {
    // The component that wakes last takes over the static calls, and the stored volume and mute
    // setting are applied to the listener at that moment.
    _instance = this;
    audioSource = gameObject().getComponent<zd::AudioSource>();
    auto& profile = PlayerModel::instance();
    zd::AudioListener::setVolume(profile.soundVolume());
    zd::AudioListener::setPause(profile.soundOFF());
}

void SoundEffects::playSound(const zd::AudioClipPtr& audioClip) {
    if (auto* self = instance()) self->playSoundInspector(audioClip);
}

void SoundEffects::playSoundInspector(const zd::AudioClipPtr& audioClip) {
    auto* source = audioSource.get();
    if (!source || !audioClip) return;
    source->playOneShot(audioClip);
}

void SoundEffects::pauseBgSounds(bool state) {
    // With sound off the mixer keeps the levels it had.
    if (PlayerModel::instance().soundOFF()) return;
    auto mixer = zd::Engine::current().resources().load<zd::AudioMixer>(zd::kGameMixerPath);
    if (!mixer) {
        zd::log::error("SoundEffects: no mixer at {}", zd::kGameMixerPath);
        return;
    }
    // Restoring writes the fixed play level, not the level from before the mute, so repeated calls
    // with the same state change nothing.
    const float level = state ? pausedDb : playingDb;
    mixer->setFloat("bg", level);
    mixer->setFloat("car", level);
}

void SoundEffects::playClick() {
    if (auto* self = instance()) self->playSoundInspector(self->buttonClick);
}

void SoundEffects::playClick2() {
    if (auto* self = instance()) self->playSoundInspector(self->buttonClick2);
}

float SoundEffects::click2Length() {
    auto* self = instance();
    // Zero without a component or clip, so callers that add 0.1 s still wait that long.
    return self && self->buttonClick2 ? self->buttonClick2->length() : 0.0f;
}

void SoundEffects::playClickFail() {
    if (auto* self = instance()) self->playSoundInspector(self->buttonClickFail);
}

SoundEffects* SoundEffects::create(zd::GameObject* parent) {
    auto* object = zd::GameObject::create("SoundEffects", parent);
    // The source goes on first because awake looks it up on the same object.
    object->addComponent<zd::AudioSource>();
    auto* sounds = object->addComponent<SoundEffects>();
    auto& store = zd::Engine::current().resources();
    sounds->buttonClick = store.load<zd::AudioClip>("Sounds/buttonClick");
    sounds->buttonClick2 = store.load<zd::AudioClip>("Sounds/buttonClick2");
    sounds->buttonClickFail = store.load<zd::AudioClip>("Sounds/buttonClickFail");
    return sounds;
}

} // namespace ZantorGames
