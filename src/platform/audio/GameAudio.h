// The game's audio assets: the mixer "AudioMixers/Vcx_AudioMixer" (groups for the
// background and the car with exposed volumes "bg" and "car", and one for the UI) and
// the synthesised clips under "Sounds/<name>".
#pragma once

#include <memory>

namespace zd {

class AudioMixer;
class ResourceStore;

inline constexpr const char* kGameMixerPath = "AudioMixers/Vcx_AudioMixer";

std::shared_ptr<AudioMixer> makeGameMixer();
/// One mixer for the whole run: its levels outlive scene changes.
void registerGameMixer(ResourceStore& store);
/// Each clip is built the first time it is loaded.
void registerSynthClips(ResourceStore& store);

} // namespace zd
