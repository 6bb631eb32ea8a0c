/*
 * Builds the mixer at once and registers it ready-made, while clips are registered as builders
 * that run later.
 */
#include "platform/audio/GameAudio.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/Synth.h"
#include "platform/core/ResourceStore.h"

namespace zd {

std::shared_ptr<AudioMixer> makeGameMixer() {
    auto m = std::make_shared<AudioMixer>("Vcx_AudioMixer");
    m->exposeVolume(m->addGroup("Background"), "bg");
    m->exposeVolume(m->addGroup("Car"), "car");
    m->addGroup("UI");
    return m;
}

void registerGameMixer(ResourceStore& store) { store.addAsset<AudioMixer>(kGameMixerPath, makeGameMixer()); }

void registerSynthClips(ResourceStore& store) {
    // A new clip must be in both clipNames() and the table in build(), which returns null for a
    // name it lacks.
    for (const auto& name : synth::clipNames())
        store.registerAsset<AudioClip>("Sounds/" + name, [name] { return synth::build(name); });
}

} // namespace zd
