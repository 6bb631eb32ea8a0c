/*
 * Stores the groups in one vector where each refers to its parent by index, and works out their
 * gains. A group has its own volume and, once exposed, an override that setFloat() sets and
 * clearFloat() lifts, leaving the own volume untouched. effectiveGain() reads whichever is in
 * force at the time of the call, so a change on a parent reaches its children without any update
 * step.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/Decibel.h"
#include "platform/core/Log.h"

#include <cassert>

namespace zd {

// Master sits at index 0, and its parent of -1 ends the walk in effectiveGain().
AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) { _groups.push_back({"Master", -1, 0, {}, 0, false}); }

int AudioMixer::addGroup(std::string name, int parent, float volumeDb) {
    // A parent must already exist, so its index is lower than the child's and the tree cannot
    // contain a loop.
    assert(parent >= 0 && parent < groupCount() && "the parent group must exist");
    _groups.push_back({std::move(name), parent, std::clamp(volumeDb, kMinDb, kMaxDb), {}, 0, false});
    return groupCount() - 1;
}

void AudioMixer::exposeVolume(int group, std::string parameter) {
    assert(group >= 0 && group < groupCount());
    // Lookup stops at the first match, so a duplicate name would leave the second group out of
    // reach.
    assert(!byParameter(parameter) && "a parameter name is exposed once");
    _groups[static_cast<size_t>(group)].exposed = std::move(parameter);
}

int AudioMixer::findGroup(std::string_view name) const {
    for (int i = 0; i < groupCount(); ++i)
        if (_groups[static_cast<size_t>(i)].name == name) return i;
    return -1;
}

AudioMixerGroup* AudioMixer::byParameter(std::string_view parameter) {
    for (auto& g : _groups)
        if (!g.exposed.empty() && g.exposed == parameter) return &g;
    return nullptr;
}

const AudioMixerGroup* AudioMixer::byParameter(std::string_view parameter) const {
    return const_cast<AudioMixer*>(this)->byParameter(parameter);
}

bool AudioMixer::setFloat(std::string_view parameter, float dB) {
    AudioMixerGroup* g = byParameter(parameter);
    if (!g) {
        log::warning("AudioMixer {}: no exposed parameter '{}'", _name, parameter);
        return false;
    }
    g->overrideDb = std::clamp(dB, kMinDb, kMaxDb);
    g->overridden = true;
    return true;
}

bool AudioMixer::getFloat(std::string_view parameter, float& dB) const {
    const AudioMixerGroup* g = byParameter(parameter);
    if (!g) return false;
    dB = g->overridden ? g->overrideDb : g->volumeDb;
    return true;
}

bool AudioMixer::clearFloat(std::string_view parameter) {
    AudioMixerGroup* g = byParameter(parameter);
    if (!g) return false;
    // The old override value stays stored but is ignored while the flag is off.
    g->overridden = false;
    return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> out;
    for (auto& g : _groups)
        if (!g.exposed.empty()) out.push_back(g.exposed);
    return out;
}

float AudioMixer::groupDb(int group) const {
    // An invalid index throws here, whereas effectiveGain() answers 1.
    const auto& g = _groups.at(static_cast<size_t>(group));
    return g.overridden ? g.overrideDb : g.volumeDb;
}

float AudioMixer::effectiveGain(int group) const {
    if (group < 0 || group >= groupCount()) return 1;
    float gain = 1;
    // Multiplying gains adds decibels: a group at -6 dB under a Master at -6 dB plays at -12 dB.
    for (int i = group; i >= 0; i = _groups[static_cast<size_t>(i)].parent) gain *= dbToGain(groupDb(i));
    return gain;
}

} // namespace zd
