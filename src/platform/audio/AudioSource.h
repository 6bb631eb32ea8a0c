// A sound emitter on an object: plays its clip (looping or once, with pitch and
// volume), plays one-shots over it, and fades with distance from the listener as
// far as its spatial blend says. Play positions advance on the main thread each
// frame, with or without a sound card, so the game and tests can rely on them.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>
#include <optional>
#include <vector>

namespace zd {

class AudioMixer;
struct VoiceFrame;

/// Where a source's sound goes: a group of a mixer, or straight out when empty.
struct AudioMixerOutput {
    std::shared_ptr<AudioMixer> mixer;
    int group = -1;
};

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;       ///< 0..1
    float pitch = 1;        ///< playback speed; 2 is an octave up
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false; ///< starts with the object's first frame and on each re-enable
    bool ignoreListenerPause = false;
    float spatialBlend = 0; ///< 0: heard the same everywhere; 1: fully 3-D
    float minDistance = 1;  ///< full volume up to here (m)
    float maxDistance = 500; ///< no further fading beyond here (m)
    AudioMixerOutput output;

    void play();
    void stop();
    void pause();
    void unPause();
    /// Plays `c` once over whatever the source already plays; clips overlap.
    void playOneShot(AudioClipPtr c, float volumeScale = 1);

    /// Playing its clip or a one-shot (also while the listener is paused).
    bool isPlaying() const;
    bool isPaused() const { return _paused; }
    /// Position in the clip (s).
    float time() const;
    void setTime(float seconds);
    int oneShotCount() const { return static_cast<int>(_oneShots.size()); }
    /// Playback position of one-shot i (s).
    float oneShotTime(int i) const;

    /// Volume factor at `distance` from the listener for a fully 3-D source: 1 up to
    /// minDistance, then falling as minDistance / distance, held beyond maxDistance.
    static float distanceGain(float distance, float minDistance, float maxDistance);
    /// Gain before distance and panning: volume, mute and the mixer group.
    float outputGain() const;

    // Driven by AudioSystem.
    void advance(float dt);
    void collectVoices(std::vector<VoiceFrame>& out, vec3 listenerPos, vec3 listenerRight, float listenerVolume,
                       int outputRate) const;

    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Voice {
        AudioClipPtr clip;
        double frame = 0; ///< position in the clip's frames
        float volumeScale = 1;
        uint64_t id = 0;
    };
    /// Moves a voice on; false when it has run off the end.
    static bool step(Voice& v, float dt, float pitch, bool loop);

    std::optional<Voice> _main;
    std::vector<Voice> _oneShots;
    bool _paused = false;
};

} // namespace zd
