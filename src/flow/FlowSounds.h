// The interface sounds the flow's pages play (clicks, background muting).
// They come from the sound effects of the session layer once it is linked in.
#pragma once

#include <functional>

namespace ZantorGames {

struct FlowSounds {
    /// The ordinary button click.
    static std::function<void()>& buttonClick2();
    /// Mutes (true) or restores the background and car sounds.
    static std::function<void(bool)>& pauseBgSoundsLink();
    static void click() {
        if (auto& f = buttonClick2()) f();
    }
    static void pauseBgSounds(bool state) {
        if (auto& f = pauseBgSoundsLink()) f(state);
    }
};

} // namespace ZantorGames
