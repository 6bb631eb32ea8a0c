/*
 * Keeps the registered sources and the current listener, and turns them into voices once a frame.
 * render() first advances the play positions, then voices() collects what the sources play as
 * heard from the listener, and submit() passes that list on to the device thread. Sources are held
 * as raw pointers, so each must be removed before it is destroyed.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace zd {

AudioSystem& AudioSystem::get() {
    if (auto* s = find()) return *s;
    return *Engine::current().addSystem(std::make_unique<AudioSystem>());
}

AudioSystem* AudioSystem::find() { return Engine::exists() ? Engine::current().system<AudioSystem>() : nullptr; }

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() { _device.close(); }

bool AudioSystem::openDevice() { return _device.open(_voices); }

void AudioSystem::setVolume(float v) { _volume = std::clamp(v, 0.0f, 1.0f); }

void AudioSystem::addSource(AudioSource* s) {
    // A source listed twice would advance twice a frame and be heard doubled.
    if (std::find(_sources.begin(), _sources.end(), s) == _sources.end()) _sources.push_back(s);
}

void AudioSystem::removeSource(AudioSource* s) { std::erase(_sources, s); }

void AudioSystem::setListener(AudioListener* l) { _listener = l; }

void AudioSystem::clearListener(AudioListener* l) {
    // A listener that is no longer the current one changes nothing, so a late call cannot drop its
    // successor.
    if (_listener.get() != l) return;
    _listener.reset();
    // Another camera's listener takes over (the garage camera after the car camera).
    for (AudioListener* other : Engine::current().findObjectsOfType<AudioListener>())
        if (other != l && other->isActiveAndEnabled()) {
            _listener = other;
            return;
        }
}

void AudioSystem::render() {
    const float dt = Engine::current().time().unscaledDeltaTime;
    for (AudioSource* s : _sources)
        if (!_paused || s->ignoreListenerPause) s->advance(dt);
    if (_device.isOpen()) _voices.submit(voices());
}

std::vector<VoiceFrame> AudioSystem::voices() const {
    std::vector<VoiceFrame> out;
    // With no listener set, sources are heard from the origin.
    vec3 pos(0), right = axis::right;
    if (AudioListener* l = _listener.get()) {
        pos = l->transform().position();
        right = l->transform().right();
    }
    for (AudioSource* s : _sources) {
        if (_paused && !s->ignoreListenerPause) continue;
        s->collectVoices(out, pos, right, _volume, kOutputRate);
    }
    return out;
}

} // namespace zd
