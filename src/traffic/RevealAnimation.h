// A results element that grows into place when its panel tells it to animate.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace ZantorGames {

class RevealAnimation : public zd::Component {
public:
    float duration = 0.35f; ///< s of real time
    float delay = 0;        ///< s before it starts

    void Animate();

private:
    zd::Routine grow();
};

} // namespace ZantorGames
