// Volume in decibels as the mixer's parameters use it: 0 dB leaves a sound as it is and
// -80 dB (the bottom of the range) is silence.
#pragma once

#include <algorithm>
#include <cmath>

namespace zd {

inline constexpr float kMinDb = -80.0f;
inline constexpr float kMaxDb = 20.0f;

inline float dbToGain(float dB) { return dB <= kMinDb ? 0.0f : std::pow(10.0f, std::min(dB, kMaxDb) / 20.0f); }
inline float gainToDb(float gain) { return gain <= 1e-4f ? kMinDb : std::clamp(20.0f * std::log10(gain), kMinDb, kMaxDb); }

} // namespace zd
