/*
 * Connects a VoiceMixer to SDL, which calls it from the audio thread for stereo float samples.
 * open() tries the default driver, then the dummy one, and each failed tryOpen() undoes its own
 * set-up so that the next starts afresh. The mixer is passed as a raw pointer and must stay alive
 * until close().
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/VoiceMixer.h"
#include "platform/core/Log.h"

#include <SDL.h>

namespace zd {
namespace {

void callback(void* user, Uint8* stream, int bytes) {
    // A stereo frame is two floats, 8 bytes, so 8192 bytes ask for 1024 frames.
    static_cast<VoiceMixer*>(user)->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

} // namespace

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::tryOpen(VoiceMixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    _subsystem = true;
    SDL_AudioSpec want{};
    want.freq = mixer.outputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card wants.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        // Shutting the subsystem down lets the next SDL_InitSubSystem choose its driver again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
        return false;
    }
    _driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

bool AudioDevice::open(VoiceMixer& mixer) {
    if (isOpen()) return true;
    if (tryOpen(mixer)) {
        log::info("Audio: playing through '{}'", _driver);
        return true;
    }
    // Copied now, because the second attempt may overwrite SDL's error text.
    const std::string why = SDL_GetError();
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (tryOpen(mixer)) {
        log::info("Audio: no sound device ({}); using the dummy driver", why);
        return true;
    }
    log::warning("Audio: no sound device ({}); running silent", SDL_GetError());
    return false;
}

void AudioDevice::close() {
    // The device closes before its subsystem, which ends the callbacks into the mixer.
    if (_device) {
        SDL_CloseAudioDevice(_device);
        _device = 0;
    }
    if (_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
    }
    _driver.clear();
}

} // namespace zd
