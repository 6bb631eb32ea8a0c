// The mixing that runs on the audio device's thread. The main thread submits, once a
// frame, what every voice plays (clip, position, speed, gains); the device callback
// takes the latest submission under a short lock and renders from it, keeping its own
// play positions between submissions so the sound does not stutter at frame rate.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace zd {

struct VoiceFrame {
    uint64_t id = 0;        ///< changes when a voice restarts, so the thread re-syncs
    AudioClipPtr clip;
    double position = 0;    ///< clip frames, as the main thread has it
    double step = 1;        ///< clip frames per output frame (pitch and rate)
    float gainLeft = 1, gainRight = 1;
    bool loop = false;
};

class VoiceMixer {
public:
    explicit VoiceMixer(int outputRate) : _rate(outputRate) {}

    int outputRate() const { return _rate; }
    /// Main thread: the voices to play from now on. The previous list is released here.
    void submit(std::vector<VoiceFrame> voices);
    /// Device thread: fills interleaved stereo floats.
    void mix(float* out, int frames);

private:
    int _rate;
    std::mutex _lock;
    std::vector<VoiceFrame> _pending; ///< guarded by _lock
    bool _fresh = false;              ///< guarded by _lock
    std::vector<VoiceFrame> _active;  ///< device thread only
    std::unordered_map<uint64_t, double> _positions;
};

} // namespace zd
