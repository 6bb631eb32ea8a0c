// Fades and locks a whole branch of the UI at once: its alpha multiplies every
// graphic below it, and it can make the branch ignore the pointer (overlays, fades).
#pragma once

#include "platform/core/Component.h"

namespace zd {

class CanvasGroup : public Component {
public:
    float alpha = 1;             ///< 0..1, multiplied down the branch
    bool blocksRaycasts = true;  ///< false: the pointer passes through the branch
    bool interactable = true;    ///< false: the branch's controls do not react
};

} // namespace zd
