/*
 * Passes a click on to onClick only while the button is interactable.
 */
#include "platform/ui/Button.h"

namespace zd {

void Button::onPointerClick(PointerEventData&) {
    if (isInteractable()) onClick.invoke();
}

} // namespace zd
