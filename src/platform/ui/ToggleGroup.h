// Ties toggles together so that switching one on switches the others off.
#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace zd {

class Toggle;

class ToggleGroup : public Component {
public:
    ~ToggleGroup() override;

    bool allowSwitchOff = false; ///< false: the last toggle on cannot be switched off

    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;
    void setAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& toggles() const { return _toggles; }

private:
    friend class Toggle;
    void add(Toggle* t);
    void remove(Toggle* t);
    void notifyToggleOn(Toggle* t, bool notify);
    std::vector<Toggle*> _toggles;
};

} // namespace zd
