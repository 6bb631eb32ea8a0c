// The sound card through SDL. Opening never fails hard: without a real device SDL's
// dummy driver is tried, and without that the game runs on a silent mixer.
#pragma once

#include <cstdint>
#include <string>

namespace zd {

class VoiceMixer;

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Starts pulling sound from `mixer` on SDL's audio thread; false when no driver works.
    bool open(VoiceMixer& mixer);
    void close();
    bool isOpen() const { return _device != 0; }
    /// Name of the SDL driver in use ("pulseaudio", "alsa", "dummy"), empty when closed.
    const std::string& driver() const { return _driver; }

private:
    bool tryOpen(VoiceMixer& mixer);

    uint32_t _device = 0;
    bool _subsystem = false;
    std::string _driver;
};

} // namespace zd
