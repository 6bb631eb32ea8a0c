/*
 * Measures a clip's level and reads it at fractional frames, relying on the constructor to leave
 * only whole frames in the interleaved samples.
 */
#include "platform/audio/AudioClip.h"

#include <cassert>
#include <cmath>

namespace zd {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int rate)
    : _name(std::move(name)), _samples(std::move(samples)), _channels(channels), _rate(rate) {
    assert(channels >= 1 && rate > 0 && "a clip needs channels and a rate");
    // Drops a trailing partial frame: 7 stereo samples become 6, or 3 frames.
    _samples.resize(_samples.size() - _samples.size() % static_cast<size_t>(_channels));
}

float AudioClip::peak() const {
    float p = 0;
    for (float s : _samples) p = std::max(p, std::fabs(s));
    return p;
}

float AudioClip::rms() const {
    if (_samples.empty()) return 0;
    double sum = 0;
    for (float s : _samples) sum += double(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(_samples.size())));
}

float AudioClip::sampleAt(double frame, int channel, bool wrap) const {
    const int n = frames();
    if (frame < 0 || n == 0) return 0;
    // A channel the clip lacks falls back to its last one, so a mono clip serves both sides.
    const int c = std::min(channel, _channels - 1);
    const int i = static_cast<int>(frame);
    if (i >= n) return 0;
    const float a = _samples[static_cast<size_t>(i) * _channels + c];
    // After the last frame comes the first when wrapping, otherwise silence, marked by -1.
    const int j = i + 1 < n ? i + 1 : (wrap ? 0 : -1);
    const float b = j >= 0 ? _samples[static_cast<size_t>(j) * _channels + c] : 0.0f;
    const float f = static_cast<float>(frame - i);
    return a + (b - a) * f;
}

} // namespace zd
