#include "traffic/RevealAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace ZantorGames {

void RevealAnimation::Animate() {
    if (gameObject().activeInHierarchy()) startRoutine(grow());
}

zd::Routine RevealAnimation::grow() {
    // Real time: the results show while the game may stand still.
    transform().setLocalScale(zd::vec3(0.01f));
    if (delay > 0) co_await zd::realSeconds(delay);
    const float start = zd::Time::unscaledTime();
    for (;;) {
        const float t = std::clamp((zd::Time::unscaledTime() - start) / duration, 0.0f, 1.0f);
        // Ease out with a slight overshoot.
        const float k = 1 + 1.7f * (t - 1) * (t - 1) * (t - 1) + 0.7f * (t - 1) * (t - 1);
        transform().setLocalScale(zd::vec3(std::max(k, 0.01f)));
        if (t >= 1) break;
        co_await zd::nextFrame();
    }
    transform().setLocalScale(zd::vec3(1));
}

} // namespace ZantorGames
