/*
 * Holds an on/off state and keeps its check graphic, its group and its listeners in step. Clicks
 * and both setters go through set, which ignores repeats and may refuse to switch off.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace zd {

Toggle::~Toggle() {
    // The group holds raw pointers, so leaving it prevents a dangling entry.
    if (_group) _group->remove(this);
}

void Toggle::setGroup(ToggleGroup* g) {
    if (_group) _group->remove(this);
    _group = g;
    if (!g) return;
    g->add(this);
    if (_isOn) g->notifyToggleOn(this, true);
}

void Toggle::set(bool on, bool notify) {
    if (on == _isOn) return;
    // The group keeps its last toggle on unless it allows none.
    if (!on && _group && !_group->allowSwitchOff && _group->activeToggles().size() <= 1) return;
    _isOn = on;
    refreshGraphic();
    // With notify on, listeners of the toggles switched off here run before this toggle's own.
    if (on && _group) _group->notifyToggleOn(this, notify);
    if (notify) onValueChanged.invoke(on);
}

void Toggle::refreshGraphic() {
    if (graphic) graphic->setEnabled(_isOn);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (isInteractable()) setIsOn(!_isOn);
}

void Toggle::start() {
    Selectable::start();
    refreshGraphic();
}

} // namespace zd
