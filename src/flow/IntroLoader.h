// The Intro scene's component: while the logo animation plays it loads the
// PreLoader scene with activation held, shows the spinner when the animation
// says so, and lets the PreLoader scene in only on the animation's last event.
#pragma once

#include "data/Enums.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <memory>

namespace ZantorGames {

class IntroLoader : public zd::Component {
public:
    Enums::MainWorlds sceneToLoad = Enums::MainWorlds::ChooseCharacter;
    zd::Ref<zd::GameObject> loaderHolder;
    zd::Ref<zd::GameObject> loaderIcon;
    /// Spin of the icon (degrees per second).
    float speed = 360;
    zd::Ref<zd::AudioSource> audioSource;
    std::shared_ptr<zd::AsyncOperation> asyncLoad;

    void awake() override;
    void update() override;

    // Events of the intro animation.
    void LoadSceneAfterAnimation();
    void enableLoader();
    void EnableScene();

private:
    zd::Routine handOver();
};

} // namespace ZantorGames
