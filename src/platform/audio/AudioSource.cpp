/*
 * Keeps a source's playing sounds as voices: one main voice for the clip, and any number of
 * one-shots that overlap it. play(), setTime() and playOneShot() create voices, advance() moves
 * them on and drops those that have ended, and collectVoices() turns the rest into VoiceFrames
 * with stereo gains and a step per output frame. A single pause flag holds the main voice and the
 * one-shots together. The source registers with the AudioSystem while enabled.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace zd {
namespace {

// Shared by all sources, so a voice's id is unique across them and a restarted clip counts as a
// new voice.
std::atomic<uint64_t> gNextVoice{1};

} // namespace

void AudioSource::play() {
    if (!clip) return;
    // Replaces a main voice still playing, so the clip starts over; clearing the pause below also
    // resumes held one-shots.
    _main = Voice{clip, 0, 1, gNextVoice++};
    _paused = false;
}

void AudioSource::stop() {
    _main.reset();
    _oneShots.clear();
    _paused = false;
}

void AudioSource::pause() { _paused = true; }
void AudioSource::unPause() { _paused = false; }

void AudioSource::playOneShot(AudioClipPtr c, float volumeScale) {
    if (!c) return;
    // On a paused source the one-shot waits at frame 0 until the pause is lifted.
    _oneShots.push_back(Voice{std::move(c), 0, std::max(0.0f, volumeScale), gNextVoice++});
}

bool AudioSource::isPlaying() const { return !_paused && (_main.has_value() || !_oneShots.empty()); }

float AudioSource::time() const {
    return _main ? static_cast<float>(_main->frame / _main->clip->frequency()) : 0.0f;
}

// With no main voice, this cues one up paused at the given time, and unPause() starts it from
// there.
void AudioSource::setTime(float seconds) {
    if (!_main) {
        if (!clip) return;
        _main = Voice{clip, 0, 1, gNextVoice++};
        _paused = true; // positioned, not started
    }
    // Seconds are held within the clip, then turned into frames: 2 s at 44100 Hz is frame 88200.
    const double f = std::clamp<double>(seconds, 0.0, _main->clip->length()) * _main->clip->frequency();
    _main->frame = f;
}

float AudioSource::oneShotTime(int i) const {
    if (i < 0 || i >= oneShotCount()) return 0;
    const Voice& v = _oneShots[static_cast<size_t>(i)];
    return static_cast<float>(v.frame / v.clip->frequency());
}

float AudioSource::distanceGain(float distance, float minDistance, float maxDistance) {
    const float lo = std::max(minDistance, 1e-3f);
    const float hi = std::max(maxDistance, lo);
    // Full level up to the minimum distance, then falling as its inverse: with 2 and 10 as limits,
    // distance 5 gives 0.4, and anything past 10 stays at 0.2. The small floor on the minimum
    // prevents division by zero.
    return lo / std::clamp(distance, lo, hi);
}

float AudioSource::outputGain() const {
    if (mute) return 0;
    float g = std::clamp(volume, 0.0f, 1.0f);
    if (output.mixer) g *= output.mixer->effectiveGain(output.group);
    return g;
}

bool AudioSource::step(Voice& v, float dt, float pitch, bool loop) {
    const double length = v.clip->frames();
    // A negative pitch counts as 0, so the voice stands still rather than running backwards.
    v.frame += static_cast<double>(dt) * v.clip->frequency() * std::max(0.0f, pitch);
    if (v.frame < length) return true;
    // An empty clip ends even when looping, which keeps a zero length out of fmod.
    if (!loop || length <= 0) return false;
    // Carries the overshoot into the next round: frame 1030 of a 1000-frame clip becomes 30.
    v.frame = std::fmod(v.frame, length);
    return true;
}

void AudioSource::advance(float dt) {
    if (_paused) return;
    if (_main && !step(*_main, dt, pitch, loop)) _main.reset();
    std::erase_if(_oneShots, [&](Voice& v) { return !step(v, dt, pitch, false); });
}

void AudioSource::collectVoices(std::vector<VoiceFrame>& out, vec3 listenerPos, vec3 listenerRight,
                                float listenerVolume, int outputRate) const {
    if (_paused || (!_main && _oneShots.empty())) return;
    float gain = outputGain() * listenerVolume;
    float pan = 0;
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend > 0) {
        const vec3 offset = transform().position() - listenerPos;
        const float d = glm::length(offset);
        // Mixes flat and distance-scaled level: a blend of 0.5 with a distance gain of 0.4 gives
        // 0.7.
        gain *= (1 - blend) + blend * distanceGain(d, minDistance, maxDistance);
        // A source at the listener's own position has no direction, so it stays centred and avoids
        // dividing by zero.
        if (d > 1e-4f) pan = blend * std::clamp(glm::dot(offset / d, listenerRight), -1.0f, 1.0f);
    }
    // Constant-power pan, scaled so the centre keeps full level on both sides.
    const float angle = (pan + 1) * std::numbers::pi_v<float> / 4;
    // At pan 0 both sides come to 1; at pan 1 the left is 0 and the right about 1.41.
    const float left = std::cos(angle) * std::numbers::sqrt2_v<float>;
    const float right = std::sin(angle) * std::numbers::sqrt2_v<float>;
    auto emit = [&](const Voice& v, bool looping) {
        VoiceFrame f;
        f.id = v.id;
        f.clip = v.clip;
        f.position = v.frame;
        // Clip frames per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz output moves by
        // 0.5.
        f.step = static_cast<double>(v.clip->frequency()) * std::max(0.0f, pitch) / outputRate;
        f.gainLeft = gain * v.volumeScale * left;
        f.gainRight = gain * v.volumeScale * right;
        f.loop = looping;
        out.push_back(std::move(f));
    };
    if (_main) emit(*_main, loop);
    for (const Voice& v : _oneShots) emit(v, false);
}

// Not in awake: a source made in code gets its clip after addComponent returns.
void AudioSource::start() {
    // Room for a few overlapping one-shots now, so a first crash or click does not allocate mid-game.
    _oneShots.reserve(4);
    if (playOnAwake) play();
}

void AudioSource::onEnable() {
    AudioSystem::get().addSource(this);
    // Before start() has run, starting the clip is left to it; this covers enabling the source
    // again later.
    if (started() && playOnAwake) play();
}

void AudioSource::onDisable() {
    // A disabled source falls silent, as a sound whose object is switched off should.
    stop();
    if (auto* s = AudioSystem::find()) s->removeSource(this);
}

} // namespace zd
