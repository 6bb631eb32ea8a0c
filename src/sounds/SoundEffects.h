// The one place that plays interface sounds, and that mutes or restores the
// background and car sounds while a menu, pause panel or result screen covers
// the game. One lives in every scene that plays sounds.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zd {
class AudioSource;
class GameObject;
} // namespace zd

namespace ZantorGames {

class SoundEffects : public zd::Component {
public:
    static SoundEffects* instance() { return _instance.get(); }

    zd::AudioClipPtr buttonClick;     ///< buttons that leave or restart a screen
    zd::AudioClipPtr buttonClick2;    ///< the ordinary click
    zd::AudioClipPtr buttonClickFail; ///< a refused action
    zd::Ref<zd::AudioSource> audioSource;

    /// Mixer levels (dB) of "bg" and "car" under a covering screen and in play.
    static constexpr float pausedDb = -80.0f;
    static constexpr float playingDb = -10.0f;

    void awake() override;

    /// Plays the clip once on the live component, over whatever it plays.
    static void playSound(const zd::AudioClipPtr& audioClip);
    void playSoundInspector(const zd::AudioClipPtr& audioClip);
    /// Silences (true) or restores the background and car sounds; nothing while sound is off.
    static void pauseBgSounds(bool state);

    // The three clicks of the live component (nothing when there is none).
    static void playClick();
    static void playClick2();
    static void playClickFail();
    /// Length (s) of the ordinary click, which screens wait out before they leave.
    static float click2Length();

    /// An object with an audio source and the synthesised clicks from the resource store.
    static SoundEffects* create(zd::GameObject* parent = nullptr);

private:
    static zd::Ref<SoundEffects> _instance;
};

} // namespace ZantorGames
