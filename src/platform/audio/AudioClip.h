// A sound as PCM samples in memory: interleaved floats in -1..1 with a channel count
// and a sample rate. Clips are shared (sources, the mixing thread) and never change
// once made.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zd {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int channels, int rate);

    const std::string& name() const { return _name; }
    const std::vector<float>& samples() const { return _samples; }
    int channels() const { return _channels; }
    int frequency() const { return _rate; }
    /// Sample frames (one sample per channel).
    int frames() const { return static_cast<int>(_samples.size()) / _channels; }
    /// Seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(_rate); }
    /// Largest absolute sample value.
    float peak() const;
    /// Root-mean-square level over the whole clip.
    float rms() const;
    /// Linearly interpolated sample of a channel at a fractional frame (0 outside the clip);
    /// `wrap` blends the last frame into the first, for loops.
    float sampleAt(double frame, int channel, bool wrap = false) const;

private:
    std::string _name;
    std::vector<float> _samples;
    int _channels;
    int _rate;
};

using AudioClipPtr = std::shared_ptr<AudioClip>; ///< clips have no mutators; sharing is safe

} // namespace zd
