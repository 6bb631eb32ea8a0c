/*
 * Keeps a list of member toggles and, when one comes on, switches the rest off. Toggles enter and
 * leave through Toggle::setGroup and leave in their destructor; the pointers are not owned.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

namespace zd {

ToggleGroup::~ToggleGroup() {
    // Toggles may outlive the group; clearing the pointer stops their destructors calling into it.
    for (Toggle* t : _toggles) t->_group = nullptr;
}

void ToggleGroup::add(Toggle* t) {
    if (std::find(_toggles.begin(), _toggles.end(), t) == _toggles.end()) _toggles.push_back(t);
}

void ToggleGroup::remove(Toggle* t) { std::erase(_toggles, t); }

void ToggleGroup::notifyToggleOn(Toggle* on, bool notify) {
    for (Toggle* t : _toggles) {
        if (t == on || !t->_isOn) continue;
        t->_isOn = false;
        t->refreshGraphic();
        if (notify) t->onValueChanged.invoke(false);
    }
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : _toggles)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Toggle::set would refuse to turn off the last one, so the rule is lifted for the loop.
    allowSwitchOff = true;
    for (Toggle* t : _toggles) t->set(false, notify);
    allowSwitchOff = keep;
}

} // namespace zd
