// Easing curves for tweens: map linear progress 0..1 to eased progress. Every curve
// gives exactly 0 at the start and 1 at the end, so tweens land on their end values.
#pragma once

namespace zd {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    OutBounce, OutElastic
};

float applyEase(Ease ease, float t);

} // namespace zd
