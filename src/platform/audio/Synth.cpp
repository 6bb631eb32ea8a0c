#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace zd::synth {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Our own tiny generator: the clips must come out the same whatever the game's seed.
class Noise {
public:
    explicit Noise(uint32_t seed) : _s(seed) {}
    float next() {
        _s = _s * 1664525u + 1013904223u;
        return static_cast<float>(_s >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    uint32_t _s;
};

std::vector<float> samples(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

float timeOf(size_t i) { return static_cast<float>(i) / kRate; }

AudioClipPtr finish(std::string name, std::vector<float> s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top > 0)
        for (float& v : s) v *= peak / top;
    return std::make_shared<AudioClip>(std::move(name), std::move(s), 1, kRate);
}

// Short linear fades at both ends, so one-shot sounds start and stop without a click.
void fadeEnds(std::vector<float>& s, float fadeIn, float fadeOut) {
    const size_t in = static_cast<size_t>(fadeIn * kRate), out = static_cast<size_t>(fadeOut * kRate);
    for (size_t i = 0; i < in && i < s.size(); ++i) s[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out && i < s.size(); ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

AudioClipPtr clickOf(std::string name, float hz, float ring, float seconds, uint32_t seed) {
    auto s = samples(seconds);
    Noise n(seed);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        s[i] = std::sin(kTau * hz * t) * std::exp(-t / ring) + 0.3f * n.next() * std::exp(-t / (ring / 3));
    }
    fadeEnds(s, 0.0005f, 0.003f);
    return finish(std::move(name), std::move(s), 0.7f);
}

// A tone whose frequency follows `hz(t)`, stretched so the loop holds a whole number of
// cycles and joins without a click.
std::vector<float> sweptLoop(float seconds, const std::function<float(float)>& hz,
                             const std::function<float(float)>& shape) {
    auto s = samples(seconds);
    double cycles = 0;
    for (size_t i = 0; i < s.size(); ++i) cycles += hz(timeOf(i)) / kRate;
    const double fit = std::max(1.0, std::round(cycles)) / cycles;
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = shape(static_cast<float>(phase - std::floor(phase)));
        phase += hz(timeOf(i)) * fit / kRate;
    }
    return s;
}

AudioClipPtr toneOf(std::string name, float hz, float seconds) {
    auto s = samples(seconds);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        s[i] = std::sin(kTau * hz * t) + 0.15f * std::sin(3 * kTau * hz * t);
    }
    fadeEnds(s, 0.005f, 0.02f);
    return finish(std::move(name), std::move(s), 0.6f);
}

// Struck bells: a few inharmonic partials decaying together, one strike per note.
AudioClipPtr bellsOf(std::string name, std::initializer_list<std::pair<float, float>> notes, float seconds) {
    auto s = samples(seconds);
    for (auto [start, hz] : notes)
        for (size_t i = static_cast<size_t>(start * kRate); i < s.size(); ++i) {
            const float t = timeOf(i) - start;
            const float env = std::exp(-t / 0.3f) * std::min(1.0f, t / 0.002f);
            s[i] += env * (std::sin(kTau * hz * t) + 0.3f * std::sin(kTau * 2.76f * hz * t) +
                           0.1f * std::sin(kTau * 5.4f * hz * t));
        }
    fadeEnds(s, 0.0f, 0.05f);
    return finish(std::move(name), std::move(s), 0.7f);
}

} // namespace

AudioClipPtr click() { return clickOf("buttonClick", 1800, 0.006f, 0.035f, 11); }
AudioClipPtr click2() { return clickOf("buttonClick2", 2600, 0.004f, 0.025f, 12); }

AudioClipPtr failBuzz() {
    // Two low, rough pulses: two square waves a little out of tune with each other.
    auto s = samples(0.22f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        const bool on = t < 0.08f || (t > 0.12f && t < 0.2f);
        if (!on) continue;
        const float a = std::sin(kTau * 140 * t) > 0 ? 1.0f : -1.0f;
        const float b = std::sin(kTau * 147 * t) > 0 ? 1.0f : -1.0f;
        const float local = t < 0.08f ? t : t - 0.12f;
        const float env = std::min({1.0f, local / 0.004f, (0.08f - local) / 0.004f});
        s[i] = 0.5f * (a + b) * env;
    }
    return finish("buttonClickFail", std::move(s), 0.6f);
}

AudioClipPtr engineLoop() {
    // Firing pulses of a four-cylinder at the clip's RPM: two per turn; their
    // harmonics give the growl, and a slow wobble keeps it from sounding like a tone.
    const float f0 = kEngineClipRpm / 60 * 2;
    auto s = sweptLoop(
        1.0f, [&](float t) { return f0 * (1 + 0.01f * std::sin(kTau * 3 * t)); },
        [](float p) {
            float v = 0;
            for (int k = 1; k <= 8; ++k) v += std::sin(kTau * k * p) / static_cast<float>(k);
            return v;
        });
    Noise n(21);
    float low = 0;
    for (float& v : s) {
        low += 0.05f * (n.next() - low); // rumble: low-passed noise
        v += 0.6f * low;
    }
    return finish("engine", std::move(s), 0.8f);
}

AudioClipPtr siren() {
    // A wail: up and down between 650 and 1350 Hz once every two seconds.
    auto s = sweptLoop(
        2.0f, [](float t) { return 1000 - 350 * std::cos(kTau * t / 2); },
        [](float p) { return std::sin(kTau * p) + 0.2f * std::sin(2 * kTau * p); });
    return finish("siren", std::move(s), 0.7f);
}

AudioClipPtr beep() { return toneOf("beep", 880, 0.15f); }
AudioClipPtr beepGo() { return toneOf("beepGo", 1760, 0.45f); }

AudioClipPtr explosion() {
    auto s = samples(1.6f);
    Noise n(31);
    float low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        // The blast darkens as it dies: the filter's cutoff falls from 3 kHz to 150 Hz.
        const float cutoff = 150 + 2850 * std::exp(-t / 0.25f);
        const float a = 1 - std::exp(-kTau * cutoff / kRate);
        low += a * (n.next() - low);
        const float env = std::min(1.0f, t / 0.003f) * std::exp(-t / 0.45f);
        s[i] = env * low + 0.8f * std::sin(kTau * 50 * t) * std::exp(-t / 0.15f);
    }
    fadeEnds(s, 0.0f, 0.05f);
    return finish("explosion", std::move(s), 0.9f);
}

AudioClipPtr hit() {
    // A crash against something solid: a low thump under a short, bright crunch of metal.
    auto s = samples(0.5f);
    Noise n(47);
    float low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        low += 0.25f * (n.next() - low);
        const float crunch = (n.next() - low) * std::exp(-t / 0.06f);
        const float thump = std::sin(kTau * (70 - 30 * t) * t) * std::exp(-t / 0.12f);
        s[i] = std::min(1.0f, t / 0.002f) * (0.9f * thump + 0.6f * crunch + 0.3f * low * std::exp(-t / 0.2f));
    }
    fadeEnds(s, 0.0f, 0.03f);
    return finish("hit", std::move(s), 0.9f);
}

AudioClipPtr chime() { return bellsOf("chime", {{0.0f, 1046.5f}, {0.18f, 1318.5f}}, 0.9f); }
AudioClipPtr chimeUp() { return bellsOf("chimeUp", {{0.0f, 1046.5f}, {0.12f, 1318.5f}, {0.24f, 1568.0f}}, 1.0f); }

float enginePitch(float rpm) { return std::clamp(rpm / kEngineClipRpm, 0.5f, 4.0f); }

const std::vector<std::string>& clipNames() {
    static const std::vector<std::string> names = {"buttonClick", "buttonClick2", "buttonClickFail", "engine",
                                                   "siren",       "beep",         "beepGo",          "explosion",
                                                   "chime",       "chimeUp",      "hit"};
    return names;
}

AudioClipPtr build(std::string_view name) {
    using Maker = AudioClipPtr (*)();
    static const std::pair<std::string_view, Maker> makers[] = {
        {"buttonClick", click}, {"buttonClick2", click2}, {"buttonClickFail", failBuzz},
        {"engine", engineLoop}, {"siren", siren},         {"beep", beep},
        {"beepGo", beepGo},     {"explosion", explosion}, {"chime", chime},
        {"chimeUp", chimeUp},   {"hit", hit}};
    for (auto& [n, make] : makers)
        if (n == name) return make();
    return nullptr;
}

} // namespace zd::synth
