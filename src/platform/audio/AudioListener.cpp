/*
 * Passes the global pause and volume straight to the AudioSystem and registers this component as
 * its listener while enabled.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace zd {

void AudioListener::setPause(bool paused) { AudioSystem::get().setPaused(paused); }
bool AudioListener::pause() { return AudioSystem::get().paused(); }
void AudioListener::setVolume(float volume) { AudioSystem::get().setVolume(volume); }
float AudioListener::volume() { return AudioSystem::get().volume(); }

void AudioListener::onEnable() { AudioSystem::get().setListener(this); }

void AudioListener::onDisable() {
    // Uses find() with a null check, as there may be no system left to clear.
    if (auto* s = AudioSystem::find()) s->clearListener(this);
}

} // namespace zd
