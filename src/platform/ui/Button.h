// A push button: onClick runs when a press is released over it while it is interactable.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace zd {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void onPointerClick(PointerEventData& e) override;
};

} // namespace zd
