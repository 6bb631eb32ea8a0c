// The engine's audio: the live sources and the listener, advancing play positions each
// frame on the main thread, and handing the voices to the device's mixing thread. With
// no device open (headless, CI) it is a silent mixer that still keeps time.
#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

#include <vector>

namespace zd {

class AudioListener;
class AudioSource;

class AudioSystem final : public EngineSystem {
public:
    static constexpr int kOutputRate = 48000;

    /// The engine's audio system, added (silent) when it has none.
    static AudioSystem& get();
    /// The engine's audio system if it has one (never adds).
    static AudioSystem* find();

    AudioSystem();
    ~AudioSystem() override;

    /// Opens the sound card (or SDL's dummy driver); false means silent, which is fine.
    bool openDevice();
    bool hasDevice() const { return _device.isOpen(); }
    const AudioDevice& device() const { return _device; }
    VoiceMixer& voiceMixer() { return _voices; }

    void setPaused(bool paused) { _paused = paused; }
    bool paused() const { return _paused; }
    void setVolume(float v);
    float volume() const { return _volume; }

    void addSource(AudioSource* s);
    void removeSource(AudioSource* s);
    void setListener(AudioListener* l);
    void clearListener(AudioListener* l);
    AudioListener* listener() const { return _listener.get(); }

    /// After lateUpdate: advance positions by unscaled time, then hand over the voices.
    void render() override;
    /// What would be handed to the device now (tests read the gains here).
    std::vector<VoiceFrame> voices() const;

private:
    std::vector<AudioSource*> _sources;
    Ref<AudioListener> _listener;
    bool _paused = false;
    float _volume = 1;
    VoiceMixer _voices{kOutputRate};
    AudioDevice _device;
};

} // namespace zd
