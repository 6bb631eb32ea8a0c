// A mixer asset: groups in a tree under "Master", each with a volume in dB, some of
// them exposed as named parameters the game sets at run time ("bg", "car").
// A source sent to a group is scaled by the gains of the group and all its parents.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zd {

struct AudioMixerGroup {
    std::string name;
    int parent = -1;      ///< -1 for Master
    float volumeDb = 0;   ///< the group's own setting, used while its parameter is clear
    std::string exposed;  ///< parameter name of its volume, or empty
    float overrideDb = 0; ///< the parameter's value while set
    bool overridden = false;
};

class AudioMixer {
public:
    /// Starts with the Master group (index 0).
    explicit AudioMixer(std::string name);

    const std::string& name() const { return _name; }
    /// A group under `parent` (Master by default); returns its index.
    int addGroup(std::string name, int parent = 0, float volumeDb = 0);
    /// Exposes a group's volume under a parameter name.
    void exposeVolume(int group, std::string parameter);
    /// Index of a group by name, -1 when absent.
    int findGroup(std::string_view name) const;
    int groupCount() const { return static_cast<int>(_groups.size()); }
    const AudioMixerGroup& group(int i) const { return _groups.at(static_cast<size_t>(i)); }

    /// Sets an exposed parameter (dB, clamped to -80..20); false and a warning when not exposed.
    bool setFloat(std::string_view parameter, float dB);
    /// The parameter's current value (the group's own volume while clear); false when not exposed.
    bool getFloat(std::string_view parameter, float& dB) const;
    /// Returns the parameter to the group's own volume.
    bool clearFloat(std::string_view parameter);
    std::vector<std::string> exposedParameters() const;

    /// The group's own volume now (dB): its parameter's value when set.
    float groupDb(int group) const;
    /// Linear gain of a group with all its parents; 1 for an invalid index.
    float effectiveGain(int group) const;

private:
    AudioMixerGroup* byParameter(std::string_view parameter);
    const AudioMixerGroup* byParameter(std::string_view parameter) const;

    std::string _name;
    std::vector<AudioMixerGroup> _groups;
};

} // namespace zd
