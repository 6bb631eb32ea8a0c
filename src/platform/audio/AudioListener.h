// The ears of the game: a component on the camera whose position 3-D sources are
// heard from, and the global pause and volume that every sound obeys (the player's
// sound on/off and volume settings).
#pragma once

#include "platform/core/Component.h"

namespace zd {

class AudioListener : public Component {
public:
    /// Pausing stops every source's playback where it is (those ignoring the pause go on).
    static void setPause(bool paused);
    static bool pause();
    /// Overall volume 0..1.
    static void setVolume(float volume);
    static float volume();

    void onEnable() override;
    void onDisable() override;
};

} // namespace zd
