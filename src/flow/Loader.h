// The loading page menus show while a scene change is under way: a turning
// circle, and the game's background sounds paused while it is up.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "pages/AbstractUIScript.h"

namespace ZantorGames {

class Loader : public AbstractUIScript {
public:
    /// The last Loader created, while it lives.
    static Loader* instance() { return _instance.get(); }
    /// A Loader exists and is on screen.
    static bool isEnabled();

    zd::Ref<zd::GameObject> loaderCircle;

    void awake() override;
    void update() override;
    void show() override;

    /// Spin of the circle (degrees per second, about its forward axis).
    static constexpr float spinSpeed = -500.0f;

private:
    static zd::Ref<Loader> _instance;
};

} // namespace ZantorGames
