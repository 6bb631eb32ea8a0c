#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace zd {

void VoiceMixer::submit(std::vector<VoiceFrame> voices) {
    {
        std::lock_guard lock(_lock);
        _pending.swap(voices);
        _fresh = true;
    }
    // `voices` now holds what the device thread gave back; its clips are freed here,
    // off the device thread.
}

void VoiceMixer::mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    {
        std::lock_guard lock(_lock);
        if (_fresh) {
            _active.swap(_pending);
            _fresh = false;
        }
    }
    // More than this much disagreement with the main thread means a jump (time set, resumed).
    const double tolerance = 0.25;
    std::unordered_map<uint64_t, double> next;
    for (const VoiceFrame& v : _active) {
        if (!v.clip || v.clip->frames() == 0) continue;
        const double length = v.clip->frames();
        double pos = v.position;
        if (auto it = _positions.find(v.id); it != _positions.end()) {
            double diff = std::fabs(it->second - v.position);
            if (v.loop) diff = std::min(diff, length - diff);
            if (diff < tolerance * v.clip->frequency()) pos = it->second;
        }
        const bool mono = v.clip->channels() == 1;
        for (int f = 0; f < frames; ++f) {
            if (pos >= length) {
                if (!v.loop) break;
                pos = std::fmod(pos, length);
            }
            const float l = v.clip->sampleAt(pos, 0, v.loop);
            const float r = mono ? l : v.clip->sampleAt(pos, 1, v.loop);
            out[2 * f] += l * v.gainLeft;
            out[2 * f + 1] += r * v.gainRight;
            pos += v.step;
        }
        next[v.id] = pos;
    }
    _positions.swap(next);
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace zd
