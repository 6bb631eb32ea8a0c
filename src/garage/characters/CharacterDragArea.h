// The character scene's drag area: a pressable item that, while held, keeps a
// shared drag distance from the press to the finger. The selection ignores taps
// while the horizontal part is large, so looking along the row chooses nothing.
#pragma once

#include "pages/ClickableItem.h"

namespace ZantorGames {

class CharacterDragArea : public ClickableItem {
public:
    /// Finger position minus press position; keeps its value after the finger lifts.
    static inline zd::vec2 dragDistance{0};

    void awake() override;
    void onPointerDown(zd::PointerEventData& e) override;
    void update() override;
};

} // namespace ZantorGames
